// Import slots of this very program, pointed elsewhere and back.
#include "import_patch.h"

#include <gtest/gtest.h>

namespace {

DWORD WINAPI FakeProcessId() {
    return 4242;
}
DWORD WINAPI OtherProcessId() {
    return 77;
}

// The compiler takes import slots for constants and would read one only once in a function.
[[gnu::noinline]] DWORD ProcessIdNow() {
    return GetCurrentProcessId();
}

TEST(ImportPatch, RedirectsNamedSlotsAndPutsThemBack) {
    const DWORD real = ProcessIdNow();
    ASSERT_NE(real, 4242u);
    {
        harness::ImportPatch patch(GetModuleHandleA(nullptr));
        decltype(&GetCurrentProcessId) original = nullptr;
        EXPECT_GE(patch.Hook("kernel32.dll", "GetCurrentProcessId", &FakeProcessId, original), 1);
        EXPECT_EQ(original(), real);
        EXPECT_EQ(ProcessIdNow(), 4242u);
        // Twice on one slot: the last wins, and leaving still restores the first.
        EXPECT_GE(patch.Redirect("KERNEL32.DLL", "GetCurrentProcessId",
                                 reinterpret_cast<void*>(&OtherProcessId)),
                  1);
        EXPECT_EQ(ProcessIdNow(), 77u);
    }
    EXPECT_EQ(ProcessIdNow(), real);
}

TEST(ImportPatch, ChangesNothingForWhatTheModuleDoesntImport) {
    harness::ImportPatch patch(GetModuleHandleA(nullptr));
    void* stand = reinterpret_cast<void*>(&FakeProcessId);
    EXPECT_EQ(patch.Redirect("kernel32.dll", "NoSuchFunctionAnywhere", stand), 0);
    EXPECT_EQ(patch.Redirect("nosuch.dll", "GetCurrentProcessId", stand), 0);
    EXPECT_EQ(patch.Patched(), 0);
}

} // namespace
