/*
 * Plays alarms through their minutes and compares everything the user would notice with an
 * expected log. The rig sets alarms, runs the checks minute by minute and records sound, dialog,
 * speech, chime and bell as text stamped with the time, so the order of the lines is part of each
 * expectation. Most cases run the check over the whole book, which ends old rings before it starts
 * new ones; one case uses the check of a single alarm to show why that order matters. The last
 * tests call the stop and bell functions directly and read the ring state they leave in the book.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ring_rig.h"

namespace tw {
namespace {

using testing::RingRig;
using Log = std::vector<std::string>;

const std::string kRangAt7 = "Будильник сработал в 07:00 !!!";

// An alarm with a message shows its dialog when it starts and gets no bell. Without a message it
// gets the bell, and the voice decides when the dialog comes: with a voice, after the speech at
// 07:01, otherwise at once at 07:00.
TEST(CheckAlarms, OneAlarmOverItsMinuteAndTheNext) {
    struct Case {
        const char* name;
        const char* message;
        bool voice;
        Log log;
    } cases[] = {
        {"message, no voice",
         "Wake",
         false,
         {"07:00 sound on", "07:00 dialog 0 07:00\r\rWake", "07:00 no speech", "07:00 no chime",
          "07:01 sound off"}},
        {"message, voice",
         "Wake",
         true,
         {"07:00 sound on", "07:00 dialog 0 07:00\r\rWake", "07:00 no speech", "07:00 no chime",
          "07:01 sound off"}},
        {"no message, voice",
         "",
         true,
         {"07:00 sound on", "07:00 no speech", "07:00 no chime", "07:00 bell Будильник в 07:00",
          "07:01 sound off", "07:01 speak", "07:01 dialog 0 " + kRangAt7, "07:01 bell off"}},
        {"no message, no voice",
         "",
         false,
         {"07:00 sound on", "07:00 dialog 0 " + kRangAt7, "07:00 no speech", "07:00 no chime",
          "07:00 bell Будильник в 07:00", "07:01 sound off", "07:01 bell off"}},
        {"blanks are no message",
         "   ",
         false,
         {"07:00 sound on", "07:00 dialog 0 " + kRangAt7, "07:00 no speech", "07:00 no chime",
          "07:00 bell Будильник в 07:00", "07:01 sound off", "07:01 bell off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RingRig rig;
        rig.voiceLoaded = c.voice;
        rig.Set(0, "7:0", c.message);
        rig.Minute(6, 59);
        // The range includes its last minute, so this runs 07:00 to 07:03. The two minutes after
        // the end must add nothing to the log.
        rig.Minutes(7, 0, 3);
        EXPECT_EQ(rig.log, c.log);
        EXPECT_FALSE(rig.sound.playing);
        // The alarm stays due for its whole minute, yet the sound may be started only once.
        EXPECT_EQ(rig.sound.starts, 1);
    }
}

// At 08:00 the hourly chime and the spoken time would be due too; the log has to show both held
// back by the ring.
TEST(CheckAlarms, AnAlarmAtMinuteZeroKeepsTheHourQuiet) {
    RingRig rig;
    rig.Set(4, "8:00", "Обед");
    rig.Minute(8, 0);
    EXPECT_EQ(rig.log, (Log{"08:00 sound on", "08:00 dialog 4 08:00\r\rОбед", "08:00 no speech",
                            "08:00 no chime"}));
}

// 07:00 and 7:00 are the same time once parsed, so alarm 7 is a duplicate of the lower numbered
// alarm 2 and stays out of the log.
TEST(CheckAlarms, TwoAlarmsAtOneTimeRingOnce) {
    RingRig rig;
    rig.Set(2, "07:00", "two");
    rig.Set(7, "7:00", "seven");
    rig.Minutes(7, 0, 1);
    EXPECT_EQ(rig.log, (Log{"07:00 sound on", "07:00 dialog 2 07:00\r\rtwo", "07:00 no speech",
                            "07:00 no chime", "07:01 sound off"}));
}

TEST(CheckAlarms, ConsecutiveMinutesEitherWayRound) {
    // Whichever number the earlier alarm has, its end does not silence the
    // alarm whose minute has just begun; and the ring that starts wins: the
    // earlier one's speech would end the new loop, and its dialog would take
    // the place of the new ring's.
    const std::string rangAt701 = "Будильник сработал в 07:01 !!!";
    struct Case {
        // The pairs swap which number comes first because the alarms are checked in order of
        // number: with 1 at 07:00 and 0 at 07:01, the new ring is met before the old one's end.
        int at7, at701;
        const char *message7, *message701;
        bool voice;
        Log log;
    } cases[] = {
        {0,
         1,
         "A",
         "B",
         false,
         {"07:00 sound on", "07:00 dialog 0 07:00\r\rA", "07:00 no speech", "07:00 no chime",
          "07:01 sound off", "07:01 sound on", "07:01 no speech", "07:02 sound off"}},
        {1,
         0,
         "A",
         "B",
         false,
         {"07:00 sound on", "07:00 dialog 1 07:00\r\rA", "07:00 no speech", "07:00 no chime",
          "07:01 sound off", "07:01 sound on", "07:01 no speech", "07:02 sound off"}},
        {1,
         0,
         "",
         "",
         true,
         {"07:00 sound on", "07:00 no speech", "07:00 no chime", "07:00 bell Будильник в 07:00",
          "07:01 sound off", "07:01 sound on", "07:01 no speech", "07:01 bell off",
          "07:01 bell Будильник в 07:01", "07:02 sound off", "07:02 speak",
          "07:02 dialog 0 " + rangAt701, "07:02 bell off"}},
        {0,
         1,
         "",
         "",
         true,
         {"07:00 sound on", "07:00 no speech", "07:00 no chime", "07:00 bell Будильник в 07:00",
          "07:01 sound off", "07:01 sound on", "07:01 no speech", "07:01 bell off",
          "07:01 bell Будильник в 07:01", "07:02 sound off", "07:02 speak",
          "07:02 dialog 1 " + rangAt701, "07:02 bell off"}},
        {1,
         0,
         "",
         "B",
         true,
         {"07:00 sound on", "07:00 no speech", "07:00 no chime", "07:00 bell Будильник в 07:00",
          "07:01 sound off", "07:01 sound on", "07:01 dialog 0 07:01\r\rB", "07:01 no speech",
          "07:01 bell off", "07:02 sound off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at7 << " at 07:00 \"" << c.message7 << "\", "
                                          << c.at701 << " at 07:01 \"" << c.message701 << "\"");
        RingRig rig;
        rig.voiceLoaded = c.voice;
        rig.Set(c.at7, "07:00", c.message7);
        rig.Set(c.at701, "07:01", c.message701);
        // Stopping here, inside the second alarm's minute, lets the sound be looked at before
        // 07:02 turns it off for good.
        rig.Minutes(7, 0, 1);
        // The log cannot show the order of the stop and the start; the sound can.
        EXPECT_TRUE(rig.sound.playing) << "silent through the second alarm's minute";
        rig.Minutes(7, 2, 3);
        EXPECT_EQ(rig.log, c.log);
        EXPECT_EQ(rig.sound.starts, 2);
    }
}

TEST(CheckAlarms, ARingEndsWithItsMinuteWhateverBecameOfItsAlarm) {
    // Changed in the first second of its ring: by an import, by the setup
    // dialog's "&OK" or by the menu's delete. The ring still ends with its
    // minute, without a word or a dialog for an alarm that cannot ring now.
    using Change = std::function<void(RingRig&)>;
    const std::string rangAt7 = "07:00 dialog 3 " + kRangAt7;
    struct Case {
        const char* name;
        Change change;
    } cases[] = {
        {"switched off by an import",
         [](RingRig& r) { ImportAlarms(r.book, ParseAlarmFile("ALARM3=0\n"), r.cfg, r.messages); }},
        {"switched off in the setup dialog",
         [](RingRig& r) { ApplyAlarmSetup(r.book, 3, false, "07:00", "", r.cfg, r.messages); }},
        {"emptied", [](RingRig& r) { ClearAlarm(r.book, 3, r.cfg, r.messages); }},
        {"made a duplicate of a lower one",
         [](RingRig& r) {
             // Alarm 1 takes over 07:00 and, having the lower number, puts alarm 3 out of use. It
             // is switched off itself, so it adds no ring of its own to the log.
             ImportAlarms(r.book, ParseAlarmFile("ALARM1=0\nTIME1=7:0\n"), r.cfg, r.messages);
         }},
    };
    for (const Case& c : cases) {
        for (bool voice : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (voice ? ", voice" : ", no voice"));
            RingRig rig;
            rig.voiceLoaded = voice;
            rig.Set(3, "07:00");
            // A single tick starts the ring, so the change below meets an alarm that is already
            // ringing; the rest of the minute then runs with the changed entry.
            rig.Tick(7, 0);
            c.change(rig);
            rig.Minute(7, 0);
            rig.Minutes(7, 1, 2);
            Log log = {"07:00 sound on",  "07:00 no speech",
                       "07:00 no chime",  "07:00 bell Будильник в 07:00",
                       "07:01 sound off", "07:01 bell off"};
            // Without a voice the dialog was already shown on the first tick, before the change,
            // so it belongs right after the sound. With a voice it would have come at 07:01, along
            // with the speech, and both must be missing.
            if (!voice)
                log.insert(log.begin() + 1, rangAt7);
            EXPECT_EQ(rig.log, log);
            EXPECT_FALSE(AnyAlarmRinging(rig.book));
            EXPECT_FALSE(rig.sound.playing);
        }
    }
}

TEST(CheckAlarm, OneAlarmsEndStopsEveryRing) {
    // The single check keeps the rule of one alarm: checked 0..9 in turn,
    // the end of alarm 1's ring would silence alarm 0 for its whole minute.
    AlarmBoard board;
    RestoreRingState(board.entries, true);
    // Alarm 1 is set for 07:00 and alarm 0 for 07:01. The entries are filled in by hand, with no
    // parse, so the unusable mark has to be cleared here as well.
    for (auto [n, minute] : {std::pair{1, 0}, std::pair{0, 1}}) {
        Alarm& a = board.entries[n];
        a.unusable = false;
        a.hour = 7;
        a.minute = static_cast<std::uint8_t>(minute);
        a.timeText = FormatAlarmTime(7, minute);
    }
    CheckAlarm(board, 1, 7, 0, false);
    EXPECT_TRUE(board.entries[1].ringing);
    EXPECT_TRUE(CheckAlarm(board, 0, 7, 1, false).startSound);
    // Alarm 1's end stops all rings, including the one alarm 0 began a line earlier, and marks
    // alarm 0 silenced, so it would not start again within 07:01.
    EXPECT_TRUE(CheckAlarm(board, 1, 7, 1, false).stopSound);
    EXPECT_FALSE(board.entries[0].ringing);
    EXPECT_TRUE(board.entries[0].silenced);
}

// With false restored, the alarm is quiet for the rest of the minute the program started in, and
// the only ring in the log is the next day's. With true it rings at once, ends at 07:01 and rings
// again the next day.
TEST(CheckAlarms, AStartInsideTheAlarmMinute) {
    struct Case {
        bool alarmPlaying;
        Log log;
    } cases[] = {
        {false,
         {"07:00 sound on", "07:00 dialog 0 07:00\r\rx", "07:00 no speech", "07:00 no chime"}},
        {true,
         {"07:00 sound on", "07:00 dialog 0 07:00\r\rx", "07:00 no speech", "07:00 no chime",
          "07:01 sound off", "07:00 sound on", "07:00 dialog 0 07:00\r\rx", "07:00 no speech",
          "07:00 no chime"}},
    };
    for (const Case& c : cases) {
        RingRig rig;
        rig.Set(0, "07:00", "x");
        // This has to follow Set, so that the restored state is the one the first check sees.
        RestoreRingState(rig.book.board.entries, c.alarmPlaying);
        rig.Minutes(7, 0, 1); // started at 07:00:30, runs into the next day
        // The first ring's dialog is closed, so that the next day's ring can show its own.
        rig.dialogOpen = false;
        rig.Minutes(7, 2, 59);
        rig.Minute(7, 0);
        EXPECT_EQ(rig.log, c.log) << c.alarmPlaying;
    }
}

TEST(CheckAlarms, TheOkButtonStopsSpeaksAndSilencesTheMinute) {
    RingRig rig;
    rig.voiceLoaded = true;
    rig.Set(3, "07:00", "Wake");
    rig.Set(5, "07:01", "");
    rig.Minute(7, 0);
    rig.PressOk();
    // The alarm is still due in this minute, but the button has silenced it, so nothing may be
    // logged between the speech and 07:01.
    rig.Minute(7, 0);
    rig.Minute(7, 1);
    rig.PressOk();
    // The ring of 07:01 was ended by the button, so its minute's end must not speak or show a
    // dialog a second time.
    rig.Minute(7, 2);
    EXPECT_EQ(rig.log, (Log{"07:00 sound on", "07:00 dialog 3 07:00\r\rWake", "07:00 no speech",
                            "07:00 no chime", "07:00 ok", "07:00 sound off", "07:00 speak",
                            "07:01 sound on", "07:01 no speech", "07:01 bell Будильник в 07:01",
                            "07:01 ok", "07:01 sound off", "07:01 speak", "07:01 bell off"}));
}

TEST(CheckAlarms, OnlyEnabledUsableAlarmsRing) {
    RingRig rig;
    rig.Set(0, "07:00", "x");
    // Set leaves the alarm switched on, so one toggle turns it off.
    ToggleAlarm(rig.book, 0, rig.cfg, rig.messages);
    rig.Set(1, "", "no time");
    ApplyAlarmSetup(rig.book, 2, true, "0700", "malformed", rig.cfg, rig.messages);
    rig.Minutes(7, 0, 1);
    EXPECT_TRUE(rig.log.empty());
    // The one message is for the malformed 0700; an empty time and a switched off alarm are not
    // reported.
    EXPECT_EQ(rig.messages.shown.size(), 1u);
}

// The refusal is logged once although the ring goes on, and there is no "bell off" at 07:01,
// because no icon was ever shown.
TEST(CheckAlarms, ARefusedBellIconIsNotAskedForAgain) {
    RingRig rig;
    rig.trayAccepts = false;
    rig.voiceLoaded = true;
    rig.Set(0, "07:00");
    rig.Minutes(7, 0, 1);
    EXPECT_EQ(rig.log,
              (Log{"07:00 sound on", "07:00 no speech", "07:00 no chime", "07:00 bell refused",
                   "07:01 sound off", "07:01 speak", "07:01 dialog 0 " + kRangAt7}));
}

TEST(CheckAlarms, TheBellTipFitsItsRecord) {
    RingRig rig;
    rig.voiceLoaded = true;
    rig.Set(0, "07:00");
    // Longer than any time text a parse leaves.
    AlarmBookLock(rig.book).Entries()[0].timeText = std::string(200, 'x');
    rig.Minute(7, 0);
    // The tip is cut at its end: the wording and the start of the time survive, and the surplus of
    // the 200 letters goes.
    EXPECT_EQ(rig.book.board.bellTip.size(), kBellTipLength);
    EXPECT_TRUE(rig.book.board.bellTip.starts_with("Будильник в xxx"));
}

TEST(StopIfRinging, AnswersWhetherItStoppedARing) {
    RingRig rig;
    rig.Set(0, "07:00", "x");
    EXPECT_FALSE(StopIfRinging(rig.book, rig.sound).wasRinging);
    rig.Minute(7, 0);
    EXPECT_TRUE(AnyAlarmRinging(rig.book));
    const RingActions stop = StopIfRinging(rig.book, rig.sound);
    EXPECT_TRUE(stop.wasRinging);
    EXPECT_TRUE(stop.stopSound);
    // Unlike the dialog's OK button, this stop does not ask for the time to be spoken.
    EXPECT_FALSE(stop.speak);
    EXPECT_FALSE(AnyAlarmRinging(rig.book));
    EXPECT_FALSE(rig.sound.playing);
    EXPECT_FALSE(StopIfRinging(rig.book, rig.sound).wasRinging);
}

TEST(SilenceAlarms, TheStopLeavesNothingRingingAndNoBell) {
    RingRig rig;
    rig.voiceLoaded = true;
    rig.Set(0, "07:00");
    rig.Minute(7, 0);
    // Guards the checks below: a bell must be on show first, or its removal would prove nothing.
    EXPECT_EQ(rig.book.board.bellShown, rig.book.board.bellWanted);
    SilenceAlarms(rig.book);
    EXPECT_FALSE(AnyAlarmRinging(rig.book));
    EXPECT_TRUE(SettleBellIcon(rig.book).remove);
    EXPECT_FALSE(SettleBellIcon(rig.book).add);
}

TEST(DropBellIcon, TheReleasedIconGoesAndTheRingGoesOn) {
    RingRig rig;
    rig.voiceLoaded = true;
    rig.Set(0, "07:00");
    rig.Minute(7, 0);
    const BellChange change = DropBellIcon(rig.book);
    EXPECT_TRUE(change.remove);
    NoteBellIcon(rig.book, change, false);
    rig.Minute(7, 0);
    EXPECT_TRUE(AnyAlarmRinging(rig.book));
    // The ring still lasts, but a dropped icon must not be asked for again, or it would return
    // after its release.
    EXPECT_FALSE(SettleBellIcon(rig.book).add);
}

} // namespace
} // namespace tw
