/*
 * Runs two writers and a reader against one configuration file, to show that no update is lost and
 * no partial file is seen. Each writer stores key i with value i in rising order, one transaction
 * per key, so the unbroken run of keys from 0 measures its progress. That run may grow between the
 * reader's passes but must not shrink.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "config_store_fixture.h"

namespace {

using ConfigStoreThreads = ConfigFile;

constexpr int kKeysPerWriter = 500;

std::string KeyOf(char writer, int i) {
    return std::string("Writer ") + writer + " *" + std::to_string(i);
}

// How many of a writer's keys, in the order it wrote them, the batch can read.
int PrefixRead(ReadBatch& r, char writer) {
    int n = 0;
    // The default -1 equals no index, so the first missing key ends the count: with keys 0 to 41
    // present the result is 42.
    while (n < kKeysPerWriter && GetCFGInt(KeyOf(writer, n).c_str(), -1, r.Ctx()) == n)
        ++n;
    return n;
}

// Two writers, each a transaction per key, as the plugin's threads write;
// a reader meanwhile must only ever see whole files.
TEST_F(ConfigStoreThreads, ConcurrentWritersLoseNothing) {
    Write("; shared by three threads\r\n[Tickwell]\r\nXPos=290\r\n");
    // Must match the number of writer threads, as the reader stops when it reaches 0.
    std::atomic<int> running{2};
    std::atomic<int> failedCloses{0};
    auto writer = [&](char name) {
        for (int i = 0; i < kKeysPerWriter; ++i) {
            bool ok = Transaction(
                "Tickwell", [&](tw::CfgHandle* ctx) { SetCFGInt(KeyOf(name, i).c_str(), i, ctx); });
            if (!ok)
                ++failedCloses;
        }
        --running;
    };
    int readerPasses = 0;
    int shrunk = 0;
    std::thread reader([&] {
        int seenA = 0, seenB = 0;
        while (running > 0) {
            ReadBatch r(Source(), "Tickwell");
            // XPos was there before the threads began, so its absence means an incomplete file.
            if (!r.Found() || GetCFGInt("XPos", 0, r.Ctx()) != 290) {
                ++shrunk;
                continue;
            }
            int a = PrefixRead(r, 'A'), b = PrefixRead(r, 'B');
            if (a < seenA || b < seenB)
                ++shrunk;
            seenA = a;
            seenB = b;
            ++readerPasses;
        }
    });
    std::thread a(writer, 'A');
    std::thread b(writer, 'B');
    a.join();
    b.join();
    reader.join();

    EXPECT_EQ(failedCloses, 0);
    EXPECT_EQ(shrunk, 0) << "a reader saw a file with fewer keys than before";
    EXPECT_GT(readerPasses, 0);
    ReadBatch r(Source(), "Tickwell");
    EXPECT_EQ(PrefixRead(r, 'A'), kKeysPerWriter);
    EXPECT_EQ(PrefixRead(r, 'B'), kKeysPerWriter);
    EXPECT_EQ(GetCFGInt("XPos", 0, r.Ctx()), 290);
    EXPECT_EQ(Text().rfind("; shared by three threads\r\n", 0), 0u);
}

} // namespace
