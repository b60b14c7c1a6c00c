// Many loads, starts, stops and unloads of the plugin in one host process.
// After each stop nothing the plugin created may remain; after all of them
// the process holds as many handles and threads as before.
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include <mmsystem.h>

#include "plugin_shell.h"
#include "import_ledger.h"
#include "base/plugin_messages.h"

namespace frametest {
namespace {

using namespace harness;

constexpr int kCycles = 200;

int ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    }
    CloseHandle(snapshot);
    return count;
}

// Wine's GetProcessHandleCount answers 0: count the handle values that the
// process table knows instead. Handles are multiples of 4.
DWORD HandleCount() {
    DWORD count = 0;
    for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

// The same handles by kind ("Event", "Key", "Thread"...), for a failure's message.
std::map<std::string, int> HandleKinds() {
    using Query = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    std::map<std::string, int> kinds;
    for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
        HANDLE handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (!GetHandleInformation(handle, &flags))
            continue;
        alignas(8) char buffer[512] = {};
        ULONG length = 0;
        char name[64] = "?";
        if (query != nullptr && query(handle, static_cast<OBJECT_INFORMATION_CLASS>(2), buffer,
                                      sizeof buffer, &length) == 0) {
            const auto* type = reinterpret_cast<const UNICODE_STRING*>(buffer);
            WideCharToMultiByte(CP_ACP, 0, type->Buffer, type->Length / 2, name, sizeof name - 1,
                                nullptr, nullptr);
        }
        ++kinds[name];
    }
    return kinds;
}

std::string KindsText(const std::map<std::string, int>& kinds) {
    std::string text;
    for (const auto& [kind, count] : kinds)
        text += " " + kind + "=" + std::to_string(count);
    return text;
}

struct Figures {
    DWORD handles;
    int threads;
    std::map<std::string, int> kinds;
};

Figures Measure() {
    return {HandleCount(), ThreadCount(), HandleKinds()};
}

// What a cycle's clock does with its voice: no pack, the English pack
// loaded, or the pack loaded and the time being said when the stop comes.
enum class Voice { None, Pack, Speaking };

std::string VoiceLine(Voice voice) {
    // No Russian pack lies beside the test programs: 36 loads none.
    return voice == Voice::None ? "Voice Language=36" : "Voice Language=13";
}

// One cycle; `settle` lets the start's two threads and the first ticks run
// before the stop, otherwise the stop comes at once and meets them running.
void Cycle(PluginShell& host, int zOrder, bool settle, Voice voice, int& created) {
    HMODULE module = LoadLibraryA(TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        ImportLedger ledger(module);
        ASSERT_GT(ledger.Patched(), 0);
        ASSERT_TRUE(host.Start());
        ASSERT_EQ(host.Windows("Tickwell").size(), 1u) << "mode " << zOrder;
        if (settle) {
            // The scheduler starter has set its timer and the import thread
            // has reported its end.
            EXPECT_TRUE(harness::PumpUntil(
                [&] {
                    for (const auto& timer : ledger.Timers())
                        if (timer.second == 2)
                            return ledger.ThreadsClosed() >= 1;
                    return false;
                },
                10000));
        }
        if (voice == Voice::Speaking) {
            // As after a pack was loaded: the window says the time. The stop
            // comes with the first word sounding.
            ClearCaptures();
            PostMessageA(host.Clock(), tw::MSG_VOICE_LOAD_DONE, 0, 0);
            EXPECT_TRUE(PumpUntil([] { return !ListCaptures().empty(); }, 10000));
        }
        host.Stop();
        created += ledger.Created();

        const int threads = voice == Voice::Speaking ? 3 : 2;
        EXPECT_EQ(ledger.Live(), std::vector<std::string>{});
        EXPECT_EQ(ledger.ThreadsStarted(), threads);
        EXPECT_EQ(ledger.ThreadsClosed(), threads);
        EXPECT_TRUE(host.Windows("Tickwell").empty());
        EXPECT_TRUE(host.Windows("TickwellCal").empty());
        WNDCLASSA windowClass{};
        EXPECT_FALSE(GetClassInfoA(module, "Tickwell", &windowClass));
        EXPECT_FALSE(GetClassInfoA(module, "TickwellCal", &windowClass));
    }
    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandleA(TickwellPath().c_str()), nullptr);
}

// One word of the English pack, played to its end.
void WarmUpSound() {
    const std::string program = TickwellPath();
    const std::string pack =
        program.substr(0, program.find_last_of('\\') + 1) + "Plugins\\ENGLISH.Talk";
    HMODULE module = LoadLibraryExA(pack.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << pack;
    PlaySoundA("TI", module, SND_RESOURCE | SND_SYNC | SND_NODEFAULT);
    FreeLibrary(module);
    ClearCaptures();
}

TEST(Cycles, TwoHundredStartsAndStopsLeaveNothingBehind) {
    HostFolder folder;
    const std::string face = folder.File("face.bmp");
    ASSERT_TRUE(WritePicture(face, 100, 24, RGB(90, 40, 40)));
    // Every other cycle with the default skin's calendar in one of its modes and placements.
    auto section = [&](std::vector<std::string> lines, int calendar = 0) {
        for (const std::string& line : PictureFaceLines(face))
            lines.push_back(line);
        if (calendar == 0) {
            lines.push_back(kNoCalendar);
        } else {
            lines.push_back("Calendar Background=Skins\\Default\\calendar.png");
            lines.push_back("Show Build-in Calendar=" + std::to_string(calendar));
            lines.push_back("Calendar Z-Order=" + std::to_string(calendar % 3));
            lines.push_back("Calendar Lock Mode=" + std::to_string((calendar + 2) % 4));
        }
        return TickwellSection(lines);
    };
    folder.WriteConfig(section({"Clock Z-Order=1", "Tray Icon=2"}));
    PluginShell host(folder, {.log = false});
    ASSERT_NE(host.Shell(), nullptr);
    // Wine's winmm leaves a dozen registry keys open each time it is
    // unloaded, ours or not; a host that plays sounds keeps it loaded.
    HMODULE winmm = LoadLibraryA("winmm.dll");
    // The clock asks for the sound devices at every start (a voice pack is
    // loaded only with one); Wine's winmm starts its device thread on the
    // first such call and keeps it while it is loaded, as such a host does.
    using DeviceCount = UINT(WINAPI*)();
    if (auto count = reinterpret_cast<DeviceCount>(GetProcAddress(winmm, "waveOutGetNumDevs")))
        count();
    // Some cycles speak: such a host has played a sound before, so the
    // audio threads Wine keeps from its first sound are there already.
    ASSERT_FALSE(SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
    WarmUpSound();
    harness::DialogWatcher boxes; // none expected; any would be answered with Esc

    const Figures before = Measure();
    int created = 0;
    // The first cycle of each mode may make the system create what it keeps
    // afterwards (under Wine: one event for the first popup on top).
    for (int zOrder = 0; zOrder < 4; ++zOrder) {
        const Voice voice = zOrder == 0 ? Voice::Speaking : Voice::None;
        folder.WriteConfig(
            section({"Clock Z-Order=" + std::to_string(zOrder), VoiceLine(voice)}, zOrder % 3 + 1));
        Cycle(host, zOrder, true, voice, created);
    }
    const Figures warm = Measure();
    for (int i = 4; i < kCycles && !HasFailure(); ++i) {
        const int zOrder = i % 4;
        // Every tenth cycle speaks at its stop, as many more hold the pack.
        const Voice voice = i % 10 == 0 ? Voice::Speaking : i % 5 == 0 ? Voice::Pack : Voice::None;
        folder.WriteConfig(section({"Clock Z-Order=" + std::to_string(zOrder),
                                    "Tray Icon=" + std::to_string(i % 6),
                                    "Lock Mode=" + std::to_string(i % 4), VoiceLine(voice)},
                                   i % 2 == 0 ? 0 : i % 3 + 1));
        Cycle(host, zOrder, i % 2 == 0, voice, created);
    }
    harness::PumpFor(100); // whatever the host still had queued for the plugin
    const Figures after = Measure();
    std::printf("[ figures  ] %d cycles, %d objects created and released; handles %lu before, "
                "%lu after the first four, %lu after all; threads %d, %d, %d\n",
                kCycles, created, before.handles, warm.handles, after.handles, before.threads,
                warm.threads, after.threads);
    EXPECT_EQ(after.handles, warm.handles) << "after the first four:" << KindsText(warm.kinds)
                                           << "\nafter all:" << KindsText(after.kinds);
    EXPECT_EQ(after.threads, warm.threads);
    EXPECT_EQ(after.threads, before.threads);
    EXPECT_EQ(host.Counters().trayIcons, 0);
    EXPECT_TRUE(boxes.Seen().empty());
    FreeLibrary(winmm);
}

} // namespace
} // namespace frametest
