/*
 * Drives AdmitStart to five outcomes and checks the result, the messages shown and what is left in
 * the start record. FakeStart answers from its fields and logs each call, which lets the tests pin
 * the order: safe mode, class registration, host version. A start that ends early makes no later
 * calls, and the flags in the record tell how far it got.
 */
#include "hub/start_admission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_messages.h"

namespace tw {
namespace {

// The defaults describe a start that is admitted, with 1920 the lowest version that passes, so a
// test changes just the answer it is about.
struct FakeStart : StartPort {
    bool safeMode = false;
    bool classRegisters = true;
    std::int32_t version = 1920;
    std::vector<std::string> calls;

    bool SafeMode() override {
        calls.push_back("safe mode");
        return safeMode;
    }
    bool RegisterClockClass() override {
        calls.push_back("register");
        return classRegisters;
    }
    std::int32_t HostVersionNumber() override {
        calls.push_back("version");
        return version;
    }
};

struct Admit : testing::Test {
    StartRecord state;
    HostInfo host{};
    FakeStart system;
    fakes::FakeMessages messages;

    // A recognisable value, so that a copied host record can be told from an untouched one.
    Admit() { host.configSource = 0x5151; }
    Admission Run() { return AdmitStart(state, &host, system, messages); }
};

TEST_F(Admit, SafeModeTouchesNothing) {
    system.safeMode = true;
    EXPECT_EQ(Run(), Admission::SafeMode);
    // The log holds a single call, so safe mode is asked before anything is registered.
    EXPECT_EQ(system.calls, std::vector<std::string>{"safe mode"});
    EXPECT_FALSE(state.clockClassRegistered);
    EXPECT_FALSE(state.hostCopied);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Admit, AClassThatCannotBeRegisteredEndsTheStartSilently) {
    system.classRegisters = false;
    EXPECT_EQ(Run(), Admission::NoClockClass);
    // The version is not asked for once registration has failed.
    EXPECT_EQ(system.calls, (std::vector<std::string>{"safe mode", "register"}));
    EXPECT_FALSE(state.clockClassRegistered);
    EXPECT_FALSE(state.hostCopied);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Admit, AnOldHostIsToldAfterTheCopyAndKeepsTheClass) {
    // A fresh record in each round keeps flags set by the previous version from hiding a missing
    // step. The versions cover the number just below the limit, zero and a negative one.
    for (std::int32_t version : {1919, 0, -5}) {
        StartRecord fresh;
        FakeStart start;
        start.version = version;
        fakes::FakeMessages shown;
        EXPECT_EQ(AdmitStart(fresh, &host, start, shown), Admission::OldHost) << version;
        EXPECT_EQ(shown.shown,
                  std::vector<std::string>{"Old version of Torvane!!! Please update Torvane"});
        // Registration and the copy come before the refusal, so both flags stay set although the
        // host is turned away.
        EXPECT_TRUE(fresh.clockClassRegistered);
        EXPECT_TRUE(fresh.hostCopied);
        EXPECT_EQ(fresh.host.configSource, 0x5151u);
    }
}

TEST_F(Admit, ACurrentHostIsAdmittedWithItsRecordCopied) {
    for (std::int32_t version : {1920, 10000}) {
        StartRecord fresh;
        FakeStart start;
        start.version = version;
        EXPECT_EQ(AdmitStart(fresh, &host, start, messages), Admission::Admitted) << version;
        // The whole order is compared, so an extra, missing or swapped call fails the test.
        EXPECT_EQ(start.calls, (std::vector<std::string>{"safe mode", "register", "version"}));
        EXPECT_EQ(fresh.host.configSource, 0x5151u);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Admit, NoHostRecordMeansNothingToRunWith) {
    // A null host record does not prevent the class registration, but it leaves nothing to copy
    // and shows no message.
    EXPECT_EQ(AdmitStart(state, nullptr, system, messages), Admission::NoHostInfo);
    EXPECT_TRUE(state.clockClassRegistered); // the stop unregisters it
    EXPECT_FALSE(state.hostCopied);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace tw
