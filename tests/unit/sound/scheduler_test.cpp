/*
 * Drives the scheduler's tick second by second through simulated days and checks when a talk task
 * starts, what it strikes and says, and which guards it leaves set. Day holds the state, flags,
 * settings and a fake alarm port, and models the talk thread as a plain end time, so no real
 * thread or clock is involved. A tick first closes a talk that has run out, then sets the alarm
 * port's clock, runs SchedulerTick and starts the task it asks for. Further tests cover single
 * ticks, the guards handed over after a restart, requests made outside the tick, and the small
 * predicates.
 */
#include "sound/scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <vector>

#include "fakes/test_time.h"
#include "sound/talk_task.h"

namespace tw {
namespace {

// Alarms that ring between two seconds of the day.
class FakeAlarms : public AlarmCheckPort {
public:
    void CheckAlarms(int hour24, int minute) override {
        checks.push_back(hour24 * 60 + minute);
        // A ring that starts holds the slot's speech, as the plugin's check does.
        if (holdSpeech != nullptr && now >= ringFrom && now < ringUntil && !held) {
            *holdSpeech = true;
            held = true;
        }
    }
    bool AnyAlarmRinging() override { return now >= ringFrom && now < ringUntil; }

    // Second of the day. Day::Tick sets it before calling SchedulerTick, so both overrides judge
    // the ring by the tick being run.
    int now = 0;
    // The ring covers ringFrom up to but not including ringUntil. With both at -1 no second
    // satisfies that, so nothing rings by default.
    int ringFrom = -1;
    int ringUntil = -1;
    std::atomic<bool>* holdSpeech = nullptr; // the slot's guard, set when the ring starts
    // Stays set after the first check inside the ring, so the guard is set once and later checks
    // do not set it again.
    bool held = false;
    std::vector<int> checks; // minute of the day of every check
};

// One talk task as the plugin would have started it.
struct Started {
    int second; // of the day
    TalkJob job;
};

// The scheduler on the window thread, with a talk task that takes two
// seconds a strike and three for the words, as a simulated thread.
struct Day {
    SchedulerState state;
    TalkFlags flags;
    SchedulerSettings settings;
    FakeAlarms alarms;
    bool voiceLoadRunning = false;
    // True from a start until the tick that reaches talkEnds. It is kept apart from flags.talkBusy
    // because TalkTaskMayStart takes it as an argument of its own.
    bool talkThread = false;
    int talkEnds = -1;
    TalkJob running;
    std::vector<Started> started;

    Day(int sayTime, int playChimes, bool say24H = false) {
        settings = {playChimes, sayTime, say24H};
        // The pack counts as loaded and listed from the first second. TalkTaskMayStart refuses
        // while resourceCacheReady is false, so without it no test day would start anything.
        flags.voiceLoaded = true;
        flags.resourceCacheReady = true;
    }

    // A request from the menu or a double click, outside the tick.
    void Request(int second, bool chime, bool speak) {
        // A refused request is neither recorded nor queued, so a test sees it as a missing entry
        // in started.
        if (!TalkTaskMayStart(talkThread, voiceLoadRunning, flags))
            return;
        // The two false arguments are Ctrl and Shift, so the debugger is not armed. The clock
        // comes from state as the last tick left it.
        running = MakeTalkJob(chime, speak, state, false, false);
        started.push_back({second, running});
        talkThread = true;
        flags.talkBusy = true;
        flags.chiming = chime;
        // Twelve strikes with words take 2 * 12 + 3 = 27 seconds, so even the longest task ends
        // within its own minute.
        talkEnds = second + (chime ? 2 * running.strikes : 0) + (speak ? 3 : 0);
    }

    void Tick(int second) {
        // A finished talk is closed before the scheduler looks, so the tick at talkEnds already
        // finds talkBusy clear and checks the alarms. The check counts expected below depend on
        // this order.
        if (talkThread && second >= talkEnds) {
            // The thread's body ends, then the window handles MSG_SPEAK_DONE.
            if (running.chime) {
                flags.chiming = false;
                flags.chimedThisHour = true;
            }
            flags.talkBusy = false;
            // A chime without words marks the slot too.
            flags.talkedThisSlot = true;
            talkThread = false;
        }
        alarms.now = second;
        // The false says that no alarm import is running.
        SchedulerInputs inputs{fakes::At(second / 3600, second / 60 % 60, second % 60), false,
                               voiceLoadRunning};
        TickActions actions = SchedulerTick(state, flags, settings, inputs, alarms);
        if (actions.startTalk)
            Request(second, actions.chime, actions.speak);
    }

    void Run(int from, int to) {
        for (int second = from; second < to; ++second)
            Tick(second);
    }
};

constexpr int kDay = 24 * 3600;

// Hours 0 and 12 both give 12, and 13 gives 1.
int Hour12(int hour24) {
    return hour24 % 12 == 0 ? 12 : hour24 % 12;
}

TEST(SchedulerDay, EverySlotSpokenOnceAndEveryHourStruckOnce) {
    for (int sayTime = 0; sayTime <= 6; ++sayTime)
        for (int playChimes = 0; playChimes <= 2; ++playChimes) {
            SCOPED_TRACE(testing::Message()
                         << "Say Time " << sayTime << ", Play Chimes " << playChimes);
            Day day(sayTime, playChimes);
            day.Run(0, kDay);

            std::map<int, int> spoken; // minute of the day -> times
            std::map<int, int> struck; // hour -> strikes
            for (const Started& s : day.started) {
                int minute = s.second / 60;
                // With no ring and no load, and with talks shorter than a minute, nothing can
                // delay a start beyond second 0.
                EXPECT_EQ(s.second % 60, 0) << "started late at minute " << minute;
                if (s.job.speak)
                    ++spoken[minute];
                if (s.job.chime) {
                    EXPECT_EQ(minute % 60, 0);
                    EXPECT_EQ(struck.count(minute / 60), 0u) << "struck twice at " << minute;
                    struck[minute / 60] = s.job.strikes;
                }
            }
            // Goes through all 1440 minutes, so a missed slot shows as well as a speech too many.
            for (int minute = 0; minute < 24 * 60; ++minute) {
                bool due = SpeechSlotDue(minute % 60, sayTime);
                EXPECT_EQ(spoken.count(minute) ? spoken[minute] : 0, due ? 1 : 0)
                    << "minute " << minute;
            }
            for (int hour = 0; hour < 24; ++hour) {
                if (playChimes == 0)
                    EXPECT_EQ(struck.count(hour), 0u);
                else
                    EXPECT_EQ(struck[hour], playChimes == 2 ? Hour12(hour) : 1) << hour;
            }
        }
}

TEST(SchedulerDay, TheFullHourIsStruckAndSpokenByOneTask) {
    // The clock fields are filled even when only the chime is due: with Say Time 0 the job for
    // 13:00 still carries hour 1 and marker p.
    const struct {
        int sayTime, playChimes, hour;
        bool speak;
        int strikes, hourSaid;
        char marker;
    } kCases[] = {
        {1, 2, 0, true, 12, 12, 'a'}, {1, 2, 12, true, 12, 12, 'p'}, {1, 2, 13, true, 1, 1, 'p'},
        {0, 1, 13, false, 1, 1, 'p'}, {6, 1, 12, true, 1, 12, 'p'},
    };
    for (const auto& c : kCases) {
        Day day(c.sayTime, c.playChimes);
        // Two minutes are run, so a second task for the same hour would be caught, while the
        // window closes before a slot at minute 5.
        day.Run(c.hour * 3600, c.hour * 3600 + 120);
        ASSERT_EQ(day.started.size(), 1u) << c.hour;
        const TalkJob& job = day.started[0].job;
        EXPECT_TRUE(job.chime);
        EXPECT_EQ(job.speak, c.speak);
        EXPECT_EQ(job.strikes, c.strikes);
        EXPECT_EQ(job.hour, c.hourSaid);
        EXPECT_EQ(job.phrase.amPmMarker, c.marker);
    }
}

TEST(SchedulerDay, NothingStartsWhileAnAlarmRings) {
    Day day(6, 2);
    // The ring lasts from 9:59:30 to 10:02:00. The hour is neither struck nor said, and it is not
    // made up afterwards: the next start is the slot at 10:05, without a chime.
    day.alarms.ringFrom = 10 * 3600 - 30;
    day.alarms.ringUntil = 10 * 3600 + 2 * 60;
    day.Run(10 * 3600 - 60, 10 * 3600 + 6 * 60);
    ASSERT_EQ(day.started.size(), 1u);
    EXPECT_EQ(day.started[0].second, 10 * 3600 + 5 * 60);
    EXPECT_FALSE(day.started[0].job.chime);
    // Checked at all 420 ticks but the two while the words of 10:05 play.
    EXPECT_EQ(day.alarms.checks.size(), 420u - 2u);
}

// A ring holds the speech of its own minute only: the slot after a minute that rang through is
// spoken (the guard stayed set through the ring's ticks, so the slot was lost).
TEST(SchedulerDay, ASlotRightAfterARingingMinuteIsSpoken) {
    const struct {
        int sayTime, playChimes, ringMinute; // of the day
    } kCases[] = {
        {6, 2, 10 * 60 + 4}, {6, 0, 10 * 60 + 54}, {2, 2, 10 * 60 + 29},
        {1, 0, 9 * 60 + 59}, {5, 1, 10 * 60 + 9},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "Say Time " << c.sayTime << ", ring at minute " << c.ringMinute);
        Day day(c.sayTime, c.playChimes);
        day.alarms.holdSpeech = &day.flags.talkedThisSlot;
        // In the first case the ring fills 10:04:00 to 10:04:59 and its first check sets the
        // guard. The tick at 10:05:00 must still start the words in that very second.
        day.alarms.ringFrom = c.ringMinute * 60;
        day.alarms.ringUntil = (c.ringMinute + 1) * 60; // ended by the next minute's first check
        day.Run(c.ringMinute * 60 - 90, (c.ringMinute + 1) * 60 + 30);
        ASSERT_EQ(day.started.size(), 1u);
        EXPECT_EQ(day.started[0].second, (c.ringMinute + 1) * 60);
        EXPECT_TRUE(day.started[0].job.speak);
    }
}

TEST(SchedulerDay, AlarmsAreNotCheckedWhileTalkingNorAnythingDuringALoad) {
    Day day(1, 1);
    day.Run(8 * 3600, 8 * 3600 + 10); // a strike and the words: five seconds
    // The tick at 8:00:00 checks the alarms and starts the task. Seconds 1 to 4 are skipped, and
    // the tick at second 5 closes the talk and checks again: 1 + 5 = 6.
    EXPECT_EQ(day.alarms.checks.size(), 10u - 4u);

    Day loading(6, 2);
    // A running load holds back the whole tick, so an hour that contains twelve slots and a chime
    // brings neither a task nor an alarm check.
    loading.voiceLoadRunning = true;
    loading.Run(9 * 3600, 9 * 3600 + 3600);
    EXPECT_TRUE(loading.started.empty());
    EXPECT_TRUE(loading.alarms.checks.empty());
}

TEST(SchedulerTick, LooksForTheAlarmFileAtSecondZero) {
    // A running import holds back another one even at second 0. At other seconds no import is
    // started.
    const struct {
        int second;
        bool importRunning;
        bool start;
    } kCases[] = {{0, false, true}, {0, true, false}, {1, false, false}, {59, false, false}};
    for (const auto& c : kCases) {
        SchedulerState state;
        TalkFlags flags;
        FakeAlarms alarms;
        SchedulerInputs inputs{fakes::At(10, 17, c.second), c.importRunning, false};
        EXPECT_EQ(SchedulerTick(state, flags, {1, 1, false}, inputs, alarms).startAlarmImport,
                  c.start);
    }
}

TEST(SchedulerTick, TheSpeechClockAndMarker) {
    // The strikes follow the 12-hour clock even when the words use 24 hours: 0:30 is said as hour
    // 0 without a marker, yet counts 12 strikes. Play Chimes 0 and 1 give a count of 1 instead of
    // the hour.
    const struct {
        int hour, minute;
        bool say24H;
        int playChimes;
        int speakHour;
        char marker;
        int strikes;
    } kCases[] = {
        {0, 30, false, 2, 12, 'a', 12},  {12, 5, false, 2, 12, 'p', 12},
        {13, 5, false, 2, 1, 'p', 1},    {0, 30, true, 2, 0, 0, 12},
        {11, 59, false, 2, 11, 'a', 11}, {23, 0, true, 2, 23, 0, 11},
        {0, 0, false, 2, 12, 'a', 12},   {12, 0, true, 2, 12, 0, 12},
        {13, 0, false, 2, 1, 'p', 1},    {13, 0, false, 1, 1, 'p', 1},
        {0, 0, false, 1, 12, 'a', 1},    {18, 0, false, 0, 6, 'p', 1},
    };
    for (const auto& c : kCases) {
        SchedulerState state;
        // The tick comes at second 7, so justStarted tests that the first tick after a start fills
        // the speech clock in the middle of a minute. The same tick clears the flag.
        state.justStarted = true;
        TalkFlags flags;
        FakeAlarms alarms;
        SchedulerInputs inputs{fakes::At(c.hour, c.minute, 7), false, false};
        SchedulerTick(state, flags, {c.playChimes, 0, c.say24H}, inputs, alarms);
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " 24h " << c.say24H);
        EXPECT_EQ(state.speakHour, c.speakHour);
        EXPECT_EQ(state.speakMinute, c.minute);
        EXPECT_EQ(state.phrase.amPmMarker, c.marker);
        EXPECT_EQ(state.phrase.say24H, c.say24H);
        EXPECT_EQ(state.chimeStrikes, c.strikes);
        EXPECT_FALSE(state.justStarted);
    }
}

TEST(SpeechSlotDue, TheMinutesOfEverySayTime) {
    const std::set<int> kMinutes[] = {
        {},
        {0},
        {0, 30},
        {0, 20, 40},
        {0, 15, 30, 45},
        {0, 10, 20, 30, 40, 50},
        {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55},
    };
    for (int sayTime = 0; sayTime <= 6; ++sayTime) {
        std::set<int> due;
        for (int minute = 0; minute < 60; ++minute)
            if (SpeechSlotDue(minute, sayTime))
                due.insert(minute);
        EXPECT_EQ(due, kMinutes[sayTime]) << sayTime;
    }
}

int At(int hour, int minute, int second) {
    return hour * 3600 + minute * 60 + second;
}

// A start as the plugin makes it: guards armed, the saved ones take over ten
// seconds later (before that second's tick).
void StartAt(Day& day, int second, bool savedTalked, bool savedPlayedChime, int until) {
    ArmStartGuards(day.state, day.flags);
    EXPECT_TRUE(day.state.justStarted);
    for (int s = second; s < until; ++s) {
        // The hand-over comes before the tick of the same second, so a chime still due starts in
        // that second: a start at 9:00:05 strikes at 9:00:15.
        if (s == second + 10)
            HandOverSavedGuards(day.state, day.flags, savedTalked, savedPlayedChime);
        day.Tick(s);
    }
}

TEST(SchedulerRestart, TheSavedGuardsDecideAfterTenSeconds) {
    const struct {
        const char* what;
        int sayTime, playChimes;
        int start;
        bool savedTalked, savedPlayedChime;
        std::vector<int> startedAt;
    } kCases[] = {
        {"chime not yet struck: at the hand-over", 1, 2, At(9, 0, 5), true, false, {At(9, 0, 15)}},
        {"chime and words due: one task", 1, 2, At(9, 0, 5), false, false, {At(9, 0, 15)}},
        {"both done before the stop: nothing repeats", 1, 2, At(9, 0, 5), true, true, {}},
        {"words due, chime done: the words alone", 1, 2, At(9, 0, 40), false, true, {At(9, 0, 50)}},
        {"hand-over after minute 0: nothing", 1, 2, At(9, 0, 55), false, false, {}},
        // The ticks before the hour cleared both guards and the hour was struck and said: the
        // saved values are older than that and must not bring it back.
        {"started before the hour: struck and said once",
         1,
         1,
         At(8, 59, 56),
         false,
         false,
         {At(9, 0, 0)}},
        {"started before a five-minute slot: said once",
         6,
         0,
         At(10, 4, 55),
         false,
         false,
         {At(10, 5, 0)}},
        {"started before the half hour: said once",
         2,
         0,
         At(10, 29, 55),
         false,
         false,
         {At(10, 30, 0)}},
    };
    for (const auto& c : kCases) {
        Day day(c.sayTime, c.playChimes);
        // Four minutes keep the following slot out of the run: from 10:04:55 it stops at 10:08:55,
        // before 10:10.
        StartAt(day, c.start, c.savedTalked, c.savedPlayedChime, c.start + 4 * 60);
        std::vector<int> startedAt;
        for (const Started& s : day.started)
            startedAt.push_back(s.second);
        EXPECT_EQ(startedAt, c.startedAt) << c.what;
    }
}

TEST(SchedulerRestart, StrikesThenSpeaksAtTheHandOver) {
    Day day(1, 2);
    // The armed guards keep both chime and words back until 9:00:15. One task then carries both,
    // with 9 strikes because Play Chimes 2 counts the hour.
    StartAt(day, At(9, 0, 5), false, false, At(9, 1, 0));
    ASSERT_EQ(day.started.size(), 1u);
    EXPECT_TRUE(day.started[0].job.chime);
    EXPECT_TRUE(day.started[0].job.speak);
    EXPECT_EQ(day.started[0].job.strikes, 9);
}

TEST(SchedulerRequests, SpeechOnRequestMarksTheSlot) {
    Day day(2, 0);
    day.Run(At(10, 19, 0), At(10, 20, 0));
    // Cleared by hand, so the mark seen below can only come from the request.
    day.flags.talkedThisSlot = false;
    day.Tick(At(10, 20, 0));
    // The words end at 10:20:04 and mark the slot, although 10:20 is not a slot of Say Time 2. The
    // tick at 10:21:00 has to clear the mark, or the words at 10:30 would be lost.
    day.Request(At(10, 20, 1), false, true);
    day.Run(At(10, 20, 2), At(10, 21, 0));
    EXPECT_TRUE(day.flags.talkedThisSlot);
    day.Tick(At(10, 21, 0));
    EXPECT_FALSE(day.flags.talkedThisSlot);
    day.Run(At(10, 21, 1), At(10, 31, 0));
    ASSERT_EQ(day.started.size(), 2u);
    EXPECT_EQ(day.started[1].second, At(10, 30, 0));
}

TEST(SchedulerRequests, SayTimeZeroNeverClearsTheSlotButRequestsStillSpeak) {
    Day day(0, 0);
    day.flags.talkedThisSlot = true;
    // A whole day of ticks leaves the mark set. The mark holds back scheduled speech only, so the
    // request below still starts.
    day.Run(0, kDay);
    EXPECT_TRUE(day.flags.talkedThisSlot);
    EXPECT_TRUE(day.started.empty());
    day.Request(At(23, 59, 59), false, true);
    EXPECT_EQ(day.started.size(), 1u);
}

TEST(SchedulerRequests, ARequestWhileATaskRunsIsDropped) {
    Day day(0, 0);
    // The words last from second 100 to 103. The request at 101 is dropped and not queued, and
    // after the tick at 103 has closed the task the one at 110 is taken.
    day.Request(100, false, true);
    day.Request(101, false, true);
    EXPECT_EQ(day.started.size(), 1u);
    day.Run(102, 110);
    day.Request(110, false, true);
    EXPECT_EQ(day.started.size(), 2u);
}

TEST(ScheduledSpeak, GuardsAndMarksTheSlot) {
    // Only a start marks the slot. A refusal because of a running talk or load leaves it unmarked,
    // so the slot does not count as spoken.
    const struct {
        bool talked, busy, loading;
        bool start;
        bool talkedAfter;
    } kCases[] = {
        {false, false, false, true, true},
        {true, false, false, false, true},
        {false, true, false, false, false},
        {false, false, true, false, false},
    };
    for (const auto& c : kCases) {
        TalkFlags flags;
        flags.talkedThisSlot = c.talked;
        flags.talkBusy = c.busy;
        EXPECT_EQ(ScheduledSpeak(flags, c.loading), c.start);
        EXPECT_EQ(flags.talkedThisSlot.load(), c.talkedAfter);
    }
}

TEST(TalkTaskMayStart, RefusesWhileRunningLoadingOrNeverListed) {
    // Fresh flags have resourceCacheReady false, so no task may start before a pack has been
    // listed. voiceLoaded stays false throughout and does not matter here.
    TalkFlags flags;
    EXPECT_FALSE(TalkTaskMayStart(false, false, flags));
    flags.resourceCacheReady = true;
    EXPECT_TRUE(TalkTaskMayStart(false, false, flags));
    EXPECT_FALSE(TalkTaskMayStart(true, false, flags));
    EXPECT_FALSE(TalkTaskMayStart(false, true, flags));
}

} // namespace
} // namespace tw
