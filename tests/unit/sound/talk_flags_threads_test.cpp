// The talk flags hand work from one thread to another: what a thread wrote
// before it flips a flag is complete for the thread that sees the flip. The
// stop relies on it when it waits for talkBusy to clear and then saves
// talkedThisSlot; the tray tip relies on it when it reads voiceLoaded. Under
// ThreadSanitizer (the tsan preset) a flag that loses its ordering is a race.
#include "sound/talk_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace tw {
namespace {

using Flag = std::atomic<bool> TalkFlags::*;

// What the worker thread leaves behind: plain data, no atomics of its own.
struct Work {
    std::string phrase;
    std::vector<int> samples;
};

void DoWork(Work& work, int round) {
    work.phrase = "Московское время " + std::to_string(round);
    work.samples.assign(64, round);
}

// The way the stop waits: polls, no time limit.
void WaitUntil(const std::atomic<bool>& flag, bool value) {
    while (flag.load() != value)
        std::this_thread::yield();
}

TEST(TalkFlagsThreads, WorkBeforeAFlipIsSeenAfterIt) {
    struct Case {
        const char* what;
        Flag flipped;
        bool before;
        Flag alsoSet; // set by the worker before the flip, or null
    } cases[] = {
        // The talk thread clears talkBusy last; the stop then saves the slot.
        {"a talk ends", &TalkFlags::talkBusy, true, &TalkFlags::talkedThisSlot},
        {"a chime ends", &TalkFlags::chiming, true, &TalkFlags::chimedThisHour},
        {"a voice pack is loaded", &TalkFlags::voiceLoaded, false, nullptr},
        {"the resource cache is filled", &TalkFlags::resourceCacheReady, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rounds give the scheduler room for different interleavings.
        for (int round = 0; round < 50; ++round) {
            TalkFlags flags;
            (flags.*c.flipped) = c.before;
            Work work;
            std::thread worker([&] {
                DoWork(work, round);
                if (c.alsoSet != nullptr)
                    (flags.*c.alsoSet) = true;
                (flags.*c.flipped) = !c.before;
            });
            WaitUntil(flags.*c.flipped, !c.before);
            // Read before the join: only the flag orders these reads.
            const std::string phrase = work.phrase;
            const std::size_t samples = work.samples.size();
            const bool alsoSet = c.alsoSet == nullptr || (flags.*c.alsoSet).load();
            worker.join();
            EXPECT_EQ(phrase, "Московское время " + std::to_string(round));
            EXPECT_EQ(samples, 64u);
            EXPECT_TRUE(alsoSet);
        }
    }
}

} // namespace
} // namespace tw
