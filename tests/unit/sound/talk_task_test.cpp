/*
 * Runs the talk task's body against a fake strike player and a voice that knows only names, and
 * checks the order of strikes and words, the flags left behind and the debugger's box. The first
 * tests run the body on the test's own thread. The later ones put it on a real thread and call
 * StopTalking from outside, with atomics or callbacks holding the talk at a chosen moment. A stop
 * clears voiceLoaded to cut the talk short, waits for talkBusy to clear and then sets voiceLoaded
 * again.
 */
#include "sound/talk_task.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "sound/name_list_voice.h"
#include "sound/scheduler.h"

namespace tw {
namespace {

using fakes::NameListVoice;

// Strikes, keys and the debugger's box, with one log of strikes and words.
class FakeTalk : public TalkPort {
public:
    // Keeps a reference, so the flags must outlive the fake and are the same ones the talk
    // changes.
    explicit FakeTalk(TalkFlags& flags) : flags_(flags) {}

    void PlayChimeStrike() override {
        ++strikes;
        // Once false it stays false, so a single strike made without both flags set is still seen
        // after the talk.
        busyWhileStriking = busyWhileStriking && flags_.talkBusy && flags_.chiming;
        if (onStrike)
            onStrike(strikes);
    }
    bool DebugKeysHeld() override { return keysHeld; }
    void ShowTalkDebugger(const std::string& text) override {
        debugger.push_back(text);
        // Recorded when the box opens, because talkBusy is to be clear by then and not only after
        // the box closes.
        busyAtDebugger = flags_.talkBusy;
        if (onDebugger)
            onDebugger();
    }

    int strikes = 0;
    bool busyWhileStriking = true;
    bool keysHeld = false;
    bool busyAtDebugger = false;
    std::vector<std::string> debugger;
    std::function<void(int)> onStrike;
    std::function<void()> onDebugger; // while the box is open

private:
    TalkFlags& flags_;
};

std::vector<std::string> Pack() {
    return fakes::Join({{"TI", "HH", "MM", "TX"}, fakes::Range(1, 59, "N")});
}

// The time is 3:05 p.m. on the 12-hour clock, which the voice says as TI 3N HH 5N MM TX.
TalkJob Job(bool chime, bool speak, int strikes = 3) {
    TalkJob job;
    job.chime = chime;
    job.speak = speak;
    job.strikes = strikes;
    job.hour = 3;
    job.minute = 5;
    job.phrase = {'p', false};
    return job;
}

// In the last case no pack is loaded: nothing is struck or said and chimedThisHour stays false,
// yet the slot is marked as in the other cases.
TEST(TalkBody, StrikesThenWords) {
    const struct {
        bool loaded, chime, speak;
        int strikes;
        const char* used;
        bool chimed;
    } kCases[] = {
        {true, true, true, 3, " TI  3N  HH  5N  MM  TX ", true},
        {true, true, false, 3, "", true},
        {true, false, true, 0, " TI  3N  HH  5N  MM  TX ", false},
        {false, true, true, 0, "", false},
    };
    for (const auto& c : kCases) {
        TalkFlags flags;
        flags.voiceLoaded = c.loaded;
        FakeTalk talk(flags);
        NameListVoice voice(Pack());
        bool wordBeforeStrike = false;
        voice.onPlay = [&](std::size_t) {
            // Collects over all words whether one was played before the last expected strike. For
            // a job without a chime the expected count is 0, so this cannot trip.
            wordBeforeStrike = wordBeforeStrike || talk.strikes < c.strikes;
            EXPECT_TRUE(flags.talkBusy);
            EXPECT_FALSE(flags.chiming);
        };
        std::string used = RunTalkThread(flags, Job(c.chime, c.speak), talk, voice, voice.Cache());
        EXPECT_EQ(talk.strikes, c.strikes);
        EXPECT_TRUE(talk.busyWhileStriking);
        EXPECT_FALSE(wordBeforeStrike);
        EXPECT_EQ(used, c.used);
        EXPECT_EQ(flags.chimedThisHour.load(), c.chimed);
        EXPECT_FALSE(flags.talkBusy);
        EXPECT_FALSE(flags.chiming);
        // Every task, also one that said nothing, marks the slot.
        EXPECT_TRUE(flags.talkedThisSlot);
    }
}

TEST(TalkBody, TheDebuggerShowsWhenArmedAndBothKeysAreHeldUnlessThePluginStops) {
    const struct {
        bool armed, held, stopping, shown;
    } kCases[] = {{true, true, false, true},
                  {true, false, false, false},
                  {false, true, false, false},
                  {true, true, true, false}};
    for (const auto& c : kCases) {
        TalkFlags flags;
        flags.voiceLoaded = true;
        flags.stopping = c.stopping;
        FakeTalk talk(flags);
        talk.keysHeld = c.held;
        // The pack holds two names only, so the words for the hour and minute drop out of the
        // phrase. The box shows the pack's list and the words used.
        NameListVoice voice({"TI", "TX"});
        TalkJob job = Job(false, true);
        job.debugArmed = c.armed;
        RunTalkBody(flags, job, talk, voice, voice.Cache());
        // Must stop the test on a mismatch, since the next lines read the first entry.
        ASSERT_EQ(talk.debugger.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(talk.debugger[0], TalkDebugText("  TI TX ", " TI  TX "));
            EXPECT_FALSE(talk.busyAtDebugger);
        }
    }
}

TEST(MakeTalkJob, CopiesTheSchedulersClockAndArmsTheDebugger) {
    SchedulerState state;
    state.chimeStrikes = 7;
    state.speakHour = 19;
    state.speakMinute = 45;
    state.phrase = {0, true};
    // Ctrl at the time of the request arms the debugger and Shift alone does not. Whether the box
    // then opens is decided at the end of the talk, by DebugKeysHeld.
    const struct {
        bool ctrl, shift, armed;
    } kKeys[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const auto& k : kKeys) {
        TalkJob job = MakeTalkJob(true, false, state, k.ctrl, k.shift);
        EXPECT_TRUE(job.chime);
        EXPECT_FALSE(job.speak);
        EXPECT_EQ(job.strikes, 7);
        EXPECT_EQ(job.hour, 19);
        EXPECT_EQ(job.minute, 45);
        EXPECT_TRUE(job.phrase.say24H);
        EXPECT_EQ(job.debugArmed, k.armed);
    }
}

// Handed to StopTalking as its way to wait. It has no time limit, so a flag that is not cleared
// hangs the test instead of failing it.
void YieldUntilClear(const std::atomic<bool>& flag) {
    while (flag.load())
        std::this_thread::yield();
}

TEST(StopTalking, DoesNothingWhenNoTaskTalks) {
    TalkFlags flags;
    flags.voiceLoaded = true;
    StopTalking(flags, YieldUntilClear);
    EXPECT_TRUE(flags.voiceLoaded);
    flags.voiceLoaded = false;
    // No thread runs that could clear talkBusy, so a wait here would not end. Returning at all is
    // part of the check.
    flags.talkBusy = true; // no pack: nothing to cut short, and no wait
    StopTalking(flags, YieldUntilClear);
    EXPECT_FALSE(flags.voiceLoaded);
}

TEST(TalkTaskThreads, StopDuringTheFifthOfTwelveStrikes) {
    TalkFlags flags;
    flags.voiceLoaded = true;
    FakeTalk talk(flags);
    NameListVoice voice(Pack());
    std::atomic<bool> inFifth{false};
    std::atomic<bool> fifthEnded{false};
    talk.onStrike = [&](int strike) {
        if (strike != 5)
            return;
        // Tells the test thread that the talk is under way. A stop asked for earlier could find
        // talkBusy still clear and do nothing.
        inFifth = true;
        // The strike sounds on until the stop has been asked for.
        while (flags.voiceLoaded.load())
            std::this_thread::yield();
        fifthEnded = true;
    };
    std::thread thread(
        [&] { RunTalkThread(flags, Job(true, true, 12), talk, voice, voice.Cache()); });
    while (!inFifth.load())
        std::this_thread::yield();
    StopTalking(flags, YieldUntilClear);
    EXPECT_TRUE(fifthEnded); // the stop returned after the strike ended
    EXPECT_TRUE(flags.voiceLoaded);
    thread.join();
    // The strike in progress is finished, but the remaining seven and the words are dropped. The
    // hour still counts as chimed, so the cut chime is not due again.
    EXPECT_EQ(talk.strikes, 5);
    EXPECT_TRUE(voice.played.empty());
    EXPECT_TRUE(flags.chimedThisHour);
    EXPECT_FALSE(flags.chiming);
    EXPECT_FALSE(flags.talkBusy);
    EXPECT_TRUE(flags.talkedThisSlot);
}

// The stop waits for talkBusy to clear and then saves "Talked": the slot must be marked by
// then, also while the talking debugger's box is still open on the talk thread.
TEST(TalkTaskThreads, TheSlotIsMarkedWhenTalkBusyClears) {
    TalkFlags flags;
    flags.voiceLoaded = true;
    FakeTalk talk(flags);
    talk.keysHeld = true;
    std::atomic<bool> boxOpen{false};
    std::atomic<bool> saved{false};
    talk.onDebugger = [&] {
        // The box stays open until the stop has saved the slot.
        boxOpen = true;
        while (!saved.load())
            std::this_thread::yield();
    };
    NameListVoice voice(Pack());
    TalkJob job = Job(false, true);
    job.debugArmed = true;
    std::thread thread([&] { RunTalkThread(flags, job, talk, voice, voice.Cache()); });
    while (!boxOpen.load())
        std::this_thread::yield();
    // What the stop sees once talkBusy has cleared.
    EXPECT_FALSE(flags.talkBusy);
    // Has to be read before saved is set. Once the box closes the talk thread runs on, and a mark
    // made that late would hide the fault this test looks for.
    const bool talked = flags.talkedThisSlot.load();
    saved = true;
    thread.join();
    EXPECT_TRUE(talked);
    EXPECT_EQ(talk.debugger.size(), 1u);
}

TEST(TalkTaskThreads, AStopAtAnyMomentCutsThePhraseShort) {
    const std::vector<std::string> full = {"TI", "3N", "HH", "5N", "MM", "TX"};
    // The fixed seed gives the same stop points in each execution. Only the interleaving of the
    // threads differs.
    std::mt19937 random(12);
    for (int run = 0; run < 200; ++run) {
        TalkFlags flags;
        flags.voiceLoaded = true;
        FakeTalk talk(flags);
        NameListVoice voice(Pack());
        std::atomic<int> words{0};
        voice.onPlay = [&](std::size_t count) {
            words = static_cast<int>(count);
            std::this_thread::yield();
        };
        // From 1 to 6, the number of words in the phrase. At 6 the talk may be over before the
        // stop comes, which must do no harm either.
        int stopAfter = 1 + static_cast<int>(random() % 6);
        std::thread thread(
            [&] { RunTalkThread(flags, Job(true, true, 2), talk, voice, voice.Cache()); });
        while (words.load() < stopAfter)
            std::this_thread::yield();
        StopTalking(flags, YieldUntilClear);
        // Read between the stop's return and the join, so a word played after the stop makes the
        // final count larger than this one.
        int afterStop = words.load();
        thread.join();
        EXPECT_TRUE(flags.voiceLoaded);
        EXPECT_FALSE(flags.talkBusy);
        // What was said is the start of the phrase, and nothing came once
        // the stop had returned.
        ASSERT_LE(voice.played.size(), full.size());
        // Given only the start of full, std::equal relies on the size check above to stay within
        // it. played is a plain vector and is read only after the join.
        EXPECT_TRUE(std::equal(voice.played.begin(), voice.played.end(), full.begin()));
        EXPECT_EQ(static_cast<int>(voice.played.size()), afterStop);
    }
}

} // namespace
} // namespace tw
