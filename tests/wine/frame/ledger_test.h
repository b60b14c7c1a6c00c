// The long runs' fixture: an import ledger on the plugin's module for the test's length, and
// the count they compare before and after.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import_ledger.h"
#include "plugin_shell.h"

namespace frametest {

// What the module holds now, less the start-up timer (id 4) that ends by itself.
inline size_t Held(const ImportLedger& ledger) {
    size_t n = 0;
    for (const std::string& object : ledger.Live())
        n += object.rfind("timer ", 0) == 0 && object.ends_with(":4") ? 0 : 1;
    return n;
}

// No more than it held, once the messages in flight are handled (a worker the scheduler
// started at a full minute closes its handle on its "done" message).
inline bool HoldsAgain(const ImportLedger& ledger, size_t held) {
    return harness::PumpUntil([&] { return Held(ledger) <= held; }, 3000);
}

class LedgerTest : public testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryA(harness::TickwellPath().c_str());
        ASSERT_NE(module_, nullptr);
        ledger_ = std::make_unique<ImportLedger>(module_);
    }
    void TearDown() override {
        ledger_.reset();
        if (module_ != nullptr)
            FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
    std::unique_ptr<ImportLedger> ledger_;
};

} // namespace frametest
