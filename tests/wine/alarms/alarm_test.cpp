// The alarms of the real plugin end to end: set up in their dialog, ringing at their minute
// with the looping sound, the ringing dialog and the bell in the host's tray, stopped by "&OK"
// or by the end of the minute, tested, imported from "Alarms.plc", and stopped with everything
// running; the file's ten alarms after sequences of edits, imports and restarts.
//
// This program lies in a folder of its own, so the plugins folder the plugin looks in for
// "Alarms.plc" (Plugins\ beside the program) is this program's alone.
#include "import_ledger.h"
#include "import_patch.h"
#include "plugin_shell.h"
#include "base/plugin_messages.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace alarmtest {
namespace {

constexpr DWORD kWaitMs = 20000;
constexpr int kEnglish = 13;
constexpr int kRussian = 36; // no Russian pack lies beside this program
constexpr WPARAM kCmdTestAlarm = 0x0402;
constexpr WPARAM kCmdAlarmSetup = 0x0416;
constexpr WPARAM kCmdAlarmEnable = 0x040C;
constexpr int kSetupEnabled = 1001, kSetupTime = 1003, kSetupMessage = 1006, kSetupOk = 1007,
              kSetupClose = 1008;
constexpr int kDialogText = 1002, kDialogOk = 1007, kDialogIcon = 1009;
constexpr char kAtTime[] = "TW_ALARM_AT_TIME";

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string ProgramFile(const std::string& name) {
    return shell::ProgramFolder() + name;
}

std::string ImportFile() {
    return ProgramFile("Plugins\\Alarms.plc");
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

SYSTEMTIME Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return t;
}

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string HourMinute(int hour, int minute) {
    return TwoDigits(hour) + ":" + TwoDigits(minute);
}

// The minute after this one, as "HH:MM".
std::string NextMinute() {
    const SYSTEMTIME t = Now();
    const int next = (t.wHour * 60 + t.wMinute + 1) % 1440;
    return HourMinute(next / 60, next % 60);
}

std::string ThisMinute() {
    const SYSTEMTIME t = Now();
    return HourMinute(t.wHour, t.wMinute);
}

// Pumps until the local minute is no longer `minute` ("HH:MM"); the moment it changed.
Clock::time_point WaitMinutePast(const std::string& minute) {
    harness::PumpUntil([&] { return ThisMinute() != minute; }, 70000);
    return Clock::now();
}

// ---- Sound ----------------------------------------------------------------------------------

// The samples of the plugin's embedded "ALARM", as the device receives them.
std::vector<int16_t> AlarmSamples() {
    std::vector<int16_t> samples;
    HMODULE module = LoadLibraryExA(harness::TickwellPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr)
        return samples;
    if (HRSRC found = FindResourceA(module, "ALARM", "WAVE")) {
        const auto* wav = static_cast<const char*>(LockResource(LoadResource(module, found)));
        const DWORD size = SizeofResource(module, found);
        for (DWORD at = 12; wav != nullptr && at + 8 <= size;) {
            DWORD chunk = 0;
            std::memcpy(&chunk, wav + at + 4, 4);
            if (std::memcmp(wav + at, "data", 4) == 0) {
                samples =
                    harness::SoundingSamples(wav + at + 8, std::min<DWORD>(chunk, size - at - 8));
                break;
            }
            at += 8 + chunk + (chunk & 1);
        }
    }
    FreeLibrary(module);
    return samples;
}

// How many whole "ALARM"s the capture holds, its sounding samples being "ALARM" over and
// over (the last one may be cut short); -1 when a sample differs.
int AlarmRepeats(const harness::Capture& capture) {
    static const std::vector<int16_t> alarm = AlarmSamples();
    const std::vector<uint8_t> bytes = harness::ReadCapture(capture);
    const std::vector<int16_t> heard = harness::SoundingSamples(bytes.data(), bytes.size());
    if (alarm.empty())
        return -1;
    for (size_t i = 0; i < heard.size(); ++i)
        if (heard[i] != alarm[i % alarm.size()])
            return -1;
    return int(heard.size() / alarm.size());
}

bool SomethingSounds() {
    for (const harness::Capture& c : harness::ListCaptures())
        if (c.bytes > 0)
            return true;
    return false;
}

uint64_t CapturedBytes() {
    uint64_t total = 0;
    for (const harness::Capture& c : harness::ListCaptures())
        total += c.bytes;
    return total;
}

// ---- The configuration ----------------------------------------------------------------------

// One alarm as the file holds it.
struct Stored {
    std::string enabled; // "Play Alarm n" as the file has it
    std::string time;
    std::string message;
    bool operator==(const Stored& o) const {
        return enabled == o.enabled && time == o.time && message == o.message;
    }
};

std::vector<Stored> StoredAlarms(const std::string& configPath) {
    std::vector<Stored> alarms(10);
    const std::optional<harness::Section> section = harness::ReadSection(configPath, "Tickwell");
    if (!section)
        return {};
    auto value = [&](const std::string& key) {
        auto it = section->find(key);
        return it == section->end() ? std::string("<none>") : it->second;
    };
    for (int n = 0; n < 10; ++n) {
        const std::string i = std::to_string(n);
        const std::optional<bool> on = harness::ReadSwitch(configPath, ("Play Alarm " + i).c_str());
        alarms[n].enabled = on ? (*on ? "on" : "off") : "<none>";
        alarms[n].time = value("Alarm " + i + " Time (24H Format)");
        alarms[n].message = value("Message " + i);
    }
    return alarms;
}

std::string Describe(const std::vector<Stored>& alarms) {
    std::string text;
    for (size_t n = 0; n < alarms.size(); ++n)
        text += std::to_string(n) + ": " + alarms[n].enabled + " [" + alarms[n].time + "] [" +
                alarms[n].message + "]\n";
    return text;
}

std::vector<std::string> AlarmLines(int voice, std::vector<std::string> more = {}) {
    std::vector<std::string> lines = {
        harness::kNoCalendar, "Voice Language=" + std::to_string(voice),
        "Tray Icon=1",        "Talked=1",
        "PlayedChime=1",      "Play Chimes=0",
        "Say Time=0"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// ---- The dialogs ----------------------------------------------------------------------------

// Types into an edit control as the keyboard does, over what it holds.
void TypeInto(HWND dialog, int id, const std::string& text) {
    HWND edit = GetDlgItem(dialog, id);
    PostMessageA(edit, EM_SETSEL, 0, -1);
    PostMessageA(edit, WM_CHAR, VK_BACK, 0);
    for (unsigned char c : text)
        PostMessageA(edit, WM_CHAR, c, 0);
}

// The setup dialog's answer: the time and the message typed, then "&OK".
harness::Reply TypeAndConfirm(std::string time, std::string message) {
    return [time, message](const harness::DialogSeen& d) {
        TypeInto(d.hwnd, kSetupTime, time);
        TypeInto(d.hwnd, kSetupMessage, message);
        return harness::PressButton(d.hwnd, kSetupOk) ? kSetupOk : 0;
    };
}

// Opens the setup dialog of alarm n, as the menu's item does; returns once it has ended.
void SetUpAlarm(HWND clock, int n) {
    SendMessageA(clock, WM_COMMAND, kCmdAlarmSetup + n, 0);
}

// The ringing dialog: a dialog of this process run on another thread than this one.
std::optional<harness::DialogSeen> FindRingingDialog(DWORD timeoutMs) {
    std::optional<harness::DialogSeen> found;
    harness::PumpUntil(
        [&] {
            for (HWND hwnd : harness::TopWindows("#32770")) {
                harness::DialogSeen d = harness::ReadDialog(hwnd);
                if (d.Find(kDialogIcon) != nullptr && d.Find(kDialogOk) != nullptr) {
                    found = d;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

std::string ControlText(const harness::DialogSeen& d, int id) {
    const harness::Control* c = d.Find(id);
    return c != nullptr ? c->text : std::string("<none>");
}

// The host log is UTF-8; our literals are CP1251.
std::string Utf8(const std::string& cp1251) {
    std::wstring wide(cp1251.size(), L'\0');
    wide.resize(size_t(MultiByteToWideChar(1251, 0, cp1251.data(), int(cp1251.size()), wide.data(),
                                           int(wide.size()))));
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(),
                                           int(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// The host log's tray lines about the bell (icon id 2).
std::vector<std::string> BellLines(const harness::HostFolder& folder, const char* what) {
    std::vector<std::string> lines;
    for (const std::string& line : folder.LogLines())
        if (line.find(std::string("tray ") + what + " id=2 ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// How many times the store was told alarm n's switch: once per save of the alarms.
int SwitchWrites(const harness::HostFolder& folder, int n) {
    const std::string key = "config write [Tickwell] \"Play Alarm " + std::to_string(n) + "\"";
    int count = 0;
    for (const std::string& line : folder.LogLines())
        if (line.find(key) != std::string::npos)
            ++count;
    return count;
}

// The plugin's opening of the import file, refused as while another program writes it.
std::atomic<int> refusedOpens{0};
HANDLE(WINAPI* realCreateFileA)
(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) = nullptr;
HANDLE WINAPI RefuseImportFile(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa,
                               DWORD disposition, DWORD flags, HANDLE model) {
    const std::string_view path = name != nullptr ? name : "";
    if (path.ends_with("Alarms.plc")) {
        ++refusedOpens;
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    return realCreateFileA(name, access, share, sa, disposition, flags, model);
}

// The plugin's cursor moves, recorded and passed on.
std::vector<POINT> cursorMoves;
BOOL(WINAPI* realSetCursorPos)(int, int) = nullptr;
BOOL WINAPI RecordSetCursorPos(int x, int y) {
    cursorMoves.push_back({x, y});
    return realSetCursorPos(x, y);
}

// A small window of the screen saver's class, in front.
struct ScreenSaver {
    HWND window = nullptr;
    ScreenSaver() {
        WNDCLASSA c = {};
        c.lpfnWndProc = DefWindowProcA;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = "WindowsScreenSaverClass";
        RegisterClassA(&c);
        window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, c.lpszClassName, "",
                                 WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr, c.hInstance,
                                 nullptr);
        SetForegroundWindow(window);
    }
    ~ScreenSaver() {
        DestroyWindow(window);
        UnregisterClassA("WindowsScreenSaverClass", GetModuleHandleA(nullptr));
    }
};

class Alarms : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(harness::SoundDir().empty()) << "run under scripts/wine-run or scripts/test";
        ASSERT_EQ(waveOutGetNumDevs(), 1u);
        harness::ClearCaptures();
        RemoveImportFile();
    }
    void TearDown() override { RemoveImportFile(); }
    // Also a read-only one.
    static void RemoveImportFile() {
        SetFileAttributesA(ImportFile().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(ImportFile().c_str());
    }
};

// ---- At a chosen time: at_time.sh puts this process's clock seconds before a minute ---------

#define ONLY_AT_TIME()                                                                             \
    if (std::getenv(kAtTime) == nullptr)                                                           \
    GTEST_SKIP() << "runs through at_time.sh"

// An alarm typed into the setup dialog rings at its minute: a screen saver in front is woken,
// the looping sound plays, the ringing dialog shows its text; "&OK" stops the sound and, with a
// voice pack, the time is said.
TEST_F(Alarms, ATypedAlarmRingsAtItsMinuteAndOkStopsItAndSpeaks) {
    ONLY_AT_TIME();
    ASSERT_GE(Now().wSecond, 40) << "at_time.sh did not take";
    const std::string minute = NextMinute();
    harness::PluginRun run(
        harness::TickwellSection(AlarmLines(kEnglish)), {},
        {TypeAndConfirm(minute.substr(0, 2) + " : " + minute.substr(3), "Подъём!")});
    ASSERT_TRUE(run.Start());
    SetUpAlarm(run.Clock(), 0);
    ASSERT_EQ(run.boxes.WaitFor(1, kWaitMs).size(), 1u);
    // The dialog's "&OK" stored the typed alarm, normalised.
    const std::vector<Stored> stored = StoredAlarms(run.configPath);
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[0], (Stored{"on", minute, "Подъём!"})) << Describe(stored);
    EXPECT_TRUE(harness::ListCaptures().empty());

    // A screen saver in front when the alarm comes: the cursor is moved to wake the screen.
    // The module stays loaded until the patch has gone.
    std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> module(
        LoadLibraryA(harness::TickwellPath().c_str()), &FreeLibrary);
    ASSERT_NE(module, nullptr);
    auto patch = std::make_unique<harness::ImportPatch>(module.get());
    ASSERT_EQ(patch->Hook("user32.dll", "SetCursorPos", &RecordSetCursorPos, realSetCursorPos), 1);
    auto saver = std::make_unique<ScreenSaver>();
    ASSERT_TRUE(harness::PumpUntil([&] { return GetForegroundWindow() == saver->window; }, 5000));
    // On a display just started, Wine learns where the pointer is only once it is placed: place
    // it and wait until it reads back, so the test and the plugin start from the same point.
    ASSERT_TRUE(SetCursorPos(640, 400));
    POINT cursor{};
    ASSERT_TRUE(harness::PumpUntil(
        [&] { return GetCursorPos(&cursor) && cursor.x == 640 && cursor.y == 400; }, 5000));

    const std::string before = ThisMinute();
    const auto atMinute = WaitMinutePast(before);
    ASSERT_EQ(ThisMinute(), minute);
    ASSERT_TRUE(harness::PumpUntil(SomethingSounds, kWaitMs));
    std::printf("[ figure ] the alarm's minute to its first sample: %lld ms\n", MsSince(atMinute));

    const std::optional<harness::DialogSeen> dialog = FindRingingDialog(kWaitMs);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(cursorMoves.size(), 3u);
    EXPECT_EQ(cursorMoves[0].x, cursor.x + 1);
    EXPECT_EQ(cursorMoves[0].y, cursor.y + 1);
    EXPECT_EQ(cursorMoves[1].x, cursor.x - 1);
    EXPECT_EQ(cursorMoves[1].y, cursor.y - 1);
    EXPECT_EQ(cursorMoves[2].x, cursor.x);
    EXPECT_EQ(cursorMoves[2].y, cursor.y);
    saver.reset();
    EXPECT_EQ(dialog->caption, "Tickwell");
    EXPECT_EQ(ControlText(*dialog, kDialogText), minute + "\r\rПодъём!");
    EXPECT_EQ(ControlText(*dialog, kDialogOk), "&OK");
    EXPECT_NE(dialog->Find(kDialogIcon)->icon, nullptr);
    EXPECT_TRUE(dialog->Topmost());
    EXPECT_NE(dialog->threadId, GetCurrentThreadId());
    // An alarm with a message shows no bell.
    EXPECT_TRUE(BellLines(run, "add").empty());

    // The sound loops: "ALARM" over and over in one opening of the device.
    ASSERT_TRUE(harness::PumpUntil(
        [] {
            const std::vector<harness::Capture> c = harness::ListCaptures();
            return !c.empty() && AlarmRepeats(c[0]) >= 2;
        },
        kWaitMs))
        << AlarmRepeats(harness::ListCaptures()[0]);

    ASSERT_TRUE(harness::PressButton(dialog->hwnd, kDialogOk));
    ASSERT_TRUE(harness::WaitClosed(dialog->hwnd, kWaitMs));
    // The ring's capture stops growing, and the time is said in words of their own: at a full
    // hour two of them at least ("It's", the hour).
    ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000))
        << harness::ListCaptures().size() << " sounds";
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    EXPECT_GE(AlarmRepeats(captures[0]), 2);
    for (size_t i = 1; i < captures.size(); ++i)
        EXPECT_EQ(AlarmRepeats(captures[i]), -1) << "sound " << i << " is the alarm again";
    run.Stop();
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), false);
}

// A restart inside the alarm's minute after a stop while it rang rings again at once. An alarm
// without a message shows the bell with its tip; the ringing dialog comes at once without a
// voice pack, and with one only when the minute ends unstopped, the time then said. Nobody
// stops it: it ends at the next minute, the bell goes and the dialog stays.
class RingNobodyStops : public Alarms, public testing::WithParamInterface<bool> {};

TEST_P(RingNobodyStops, EndsAtTheNextMinute) {
    ONLY_AT_TIME();
    ASSERT_GE(Now().wSecond, 40) << "at_time.sh did not take";
    const bool voice = GetParam();
    const std::string minute = ThisMinute();
    const std::string told = "Будильник сработал в " + minute + " !!!";
    harness::PluginRun run(harness::TickwellSection(
        AlarmLines(voice ? kEnglish : kRussian,
                   {"AlarmPlaying=1", "Alarm 4 Time (24H Format)=" + minute, "Message 4="})));
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(harness::PumpUntil(SomethingSounds, kWaitMs));

    // The bell in the host's tray, with its tip, sent to the clock window.
    ASSERT_TRUE(harness::PumpUntil([&] { return !BellLines(run, "add").empty(); }, kWaitMs));
    const std::string add = BellLines(run, "add")[0];
    EXPECT_NE(add.find("callback=0x0406 flags=0x7"), std::string::npos) << add;
    EXPECT_NE(add.find(Utf8("tip=\"Будильник в " + minute + "\"")), std::string::npos) << add;
    EXPECT_NE(add.find("-> accepted"), std::string::npos) << add;
    RECT cell{}, inside{};
    ASSERT_TRUE(shell::TrayIconRect(run.Shell(), run.Clock(), 2, &cell));
    const RECT tray = shell::TrayArea(run.Shell());
    EXPECT_TRUE(IntersectRect(&inside, &cell, &tray) && EqualRect(&inside, &cell));

    std::optional<harness::DialogSeen> dialog = FindRingingDialog(voice ? 1000 : kWaitMs);
    if (voice) {
        EXPECT_FALSE(dialog) << "a dialog while the voice waits for the minute's end";
    } else {
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ControlText(*dialog, kDialogText), told);
    }

    const auto end = WaitMinutePast(minute);
    // The ring ends with the minute: its capture stops growing.
    const size_t ringCapture = harness::ListCaptures().size() - 1;
    uint64_t last = harness::ListCaptures()[ringCapture].bytes;
    auto quietSince = Clock::now();
    ASSERT_TRUE(harness::PumpUntil(
        [&] {
            const uint64_t now = harness::ListCaptures()[ringCapture].bytes;
            if (now != last) {
                last = now;
                quietSince = Clock::now();
            }
            return MsSince(quietSince) > 1500;
        },
        kWaitMs));
    std::printf(
        "[ figure ] the next minute to the ring's last sample: %lld ms\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(quietSince - end).count()));
    EXPECT_GE(AlarmRepeats(harness::ListCaptures()[ringCapture]), 2);
    ASSERT_TRUE(harness::PumpUntil([&] { return !BellLines(run, "delete").empty(); }, kWaitMs));
    EXPECT_NE(BellLines(run, "delete")[0].find("-> removed"), std::string::npos);
    EXPECT_FALSE(shell::TrayIconRect(run.Shell(), run.Clock(), 2, &cell));
    if (voice) {
        // The time is said, word by word, and the dialog tells of the ring.
        ASSERT_TRUE(harness::WaitCapturesSettled(ringCapture + 3, kWaitMs, 1000));
        dialog = FindRingingDialog(kWaitMs);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ControlText(*dialog, kDialogText), told);
    } else {
        harness::PumpFor(1000);
        EXPECT_EQ(harness::ListCaptures().size(), ringCapture + 1) << "something was said";
    }
    EXPECT_TRUE(IsWindow(dialog->hwnd)) << "the dialog stays open";
    // The stop closes the dialog.
    run.Stop();
    EXPECT_FALSE(IsWindow(dialog->hwnd));
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), false);
}

INSTANTIATE_TEST_SUITE_P(Alarms, RingNobodyStops, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithAVoice" : "WithoutAVoice");
                         });

// The stop while an alarm rings with its dialog open, the test plays and an import has just
// begun: it returns promptly, the import is applied, and no thread of ours is left.
TEST_F(Alarms, AStopWithEverythingRunningIsPromptAndLeavesNoThread) {
    ONLY_AT_TIME();
    ASSERT_GE(Now().wSecond, 40) << "at_time.sh did not take";
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        const std::string minute = NextMinute();
        harness::PluginRun run(harness::TickwellSection(
            AlarmLines(kEnglish, {"Alarm 0 Time (24H Format)=" + minute, "Message 0=Стоп"})));
        ASSERT_TRUE(run.Start());
        // The start's own import has found nothing; the file comes for the minute's look.
        ASSERT_TRUE(harness::PumpUntil([&] { return ledger.ThreadsStarted() >= 2; }, kWaitMs));
        harness::PumpFor(300);
        ASSERT_TRUE(harness::WriteTextFile(ImportFile(), "ALARM5=1\nTIME5=5:5\nMESSAGE5=Импорт\n"));
        const int threadsBefore = ledger.ThreadsStarted();
        WaitMinutePast(ThisMinute());
        // The minute's tick starts the import and the ring with its dialog thread.
        ASSERT_TRUE(harness::PumpUntil([&] { return ledger.ThreadsStarted() >= threadsBefore + 2; },
                                       kWaitMs));
        // The test's sound takes the place of the ring's: a process plays one sound at a time.
        SendMessageA(run.Clock(), WM_COMMAND, kCmdTestAlarm, 0);
        ASSERT_TRUE(harness::PumpUntil(SomethingSounds, kWaitMs));
        const std::optional<harness::DialogSeen> dialog = FindRingingDialog(kWaitMs);
        ASSERT_TRUE(dialog);
        const auto before = Clock::now();
        run.Stop();
        std::printf("[ figure ] stop with a ring, its dialog, the test and an import: %lld ms\n",
                    MsSince(before));
        EXPECT_FALSE(IsWindow(dialog->hwnd));
        EXPECT_FALSE(Exists(ImportFile()));
        const std::vector<Stored> stored = StoredAlarms(run.configPath);
        ASSERT_EQ(stored.size(), 10u);
        EXPECT_EQ(stored[5], (Stored{"on", "05:05", "Импорт"})) << Describe(stored);
        EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), true);
        EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
        // Nothing else either: the dialog's bell, the tray's, the windows and timers.
        for (const std::string& live : ledger.Live())
            ADD_FAILURE() << live;
        const uint64_t atStop = CapturedBytes();
        harness::PumpFor(1000);
        EXPECT_EQ(CapturedBytes(), atStop) << "sound after the stop";
    }
    FreeLibrary(module);
}

// Two alarms without messages at consecutive minutes, with a voice: in the tick that starts the
// second ring the first one ends unstopped. The ring that starts wins: nothing is said over its
// loop, which plays through its minute, and the dialog at its end tells of the second alarm.
TEST_F(Alarms, TheSecondOfTwoAlarmsIsHeardThroughItsMinute) {
    ONLY_AT_TIME();
    ASSERT_GE(Now().wSecond, 40) << "at_time.sh did not take";
    const std::string first = ThisMinute(), second = NextMinute();
    harness::PluginRun run(harness::TickwellSection(
        AlarmLines(kEnglish, {"AlarmPlaying=1", "Alarm 0 Time (24H Format)=" + first,
                              "Alarm 1 Time (24H Format)=" + second})));
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(harness::PumpUntil(SomethingSounds, kWaitMs));
    WaitMinutePast(first);
    ASSERT_EQ(ThisMinute(), second);
    // The second ring's loop: the first sound opened in its minute.
    const size_t before = harness::ListCaptures().size();
    ASSERT_TRUE(
        harness::PumpUntil([&] { return harness::ListCaptures().size() > before; }, kWaitMs));
    const size_t ring = before;
    // Late in its minute it still sounds, and nothing else has been played since it began.
    ASSERT_TRUE(
        harness::PumpUntil([&] { return Now().wSecond >= 40 || ThisMinute() != second; }, 70000));
    ASSERT_EQ(ThisMinute(), second) << "too late in the minute to look";
    const std::vector<harness::Capture> late = harness::ListCaptures();
    EXPECT_EQ(late.size(), ring + 1) << "something was played over the second ring";
    const uint64_t lateBytes = late[ring].bytes;
    EXPECT_TRUE(
        harness::PumpUntil([&] { return harness::ListCaptures()[ring].bytes > lateBytes; }, 5000))
        << "the second ring is silent";
    EXPECT_GE(AlarmRepeats(harness::ListCaptures()[ring]), 2);
    EXPECT_FALSE(FindRingingDialog(0)) << "a dialog while the second ring waits for its end";
    ASSERT_EQ(BellLines(run, "add").size(), 2u);
    EXPECT_NE(BellLines(run, "add")[1].find(Utf8("tip=\"Будильник в " + second + "\"")),
              std::string::npos);

    // At its end the time is said, and the dialog tells of the second alarm.
    WaitMinutePast(second);
    const std::optional<harness::DialogSeen> dialog = FindRingingDialog(kWaitMs);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(*dialog, kDialogText), "Будильник сработал в " + second + " !!!");
    ASSERT_TRUE(harness::WaitCapturesSettled(ring + 3, kWaitMs, 1000));
    run.Stop();
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), false);
}

// An import that switches the alarm off at second 0 of its minute comes after the tick has
// started the ring: the ring still ends with its minute, and the stop then stores no ring.
TEST_F(Alarms, ARingSwitchedOffByAnImportEndsWithItsMinute) {
    ONLY_AT_TIME();
    ASSERT_GE(Now().wSecond, 40) << "at_time.sh did not take";
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        const std::string minute = NextMinute();
        harness::PluginRun run(harness::TickwellSection(
            AlarmLines(kEnglish, {"Alarm 0 Time (24H Format)=" + minute, "Message 0=Подъём"})));
        ASSERT_TRUE(run.Start());
        // The start's own import has found nothing; the file comes for the minute's look.
        ASSERT_TRUE(harness::PumpUntil([&] { return ledger.ThreadsStarted() >= 2; }, kWaitMs));
        harness::PumpFor(300);
        ASSERT_TRUE(harness::WriteTextFile(ImportFile(), "ALARM0=0\n"));
        WaitMinutePast(ThisMinute());
        ASSERT_EQ(ThisMinute(), minute);
        ASSERT_TRUE(harness::PumpUntil(SomethingSounds, kWaitMs));
        if (!harness::PumpUntil([] { return !Exists(ImportFile()); }, 5000))
            GTEST_SKIP() << "the tick of second 0 came late: nothing was looked for this minute";
        ASSERT_TRUE(harness::PumpUntil(
            [&] { return harness::ReadSwitch(run.configPath, "Play Alarm 0") == false; }, kWaitMs));
        const size_t ringCapture = harness::ListCaptures().size() - 1;

        WaitMinutePast(minute);
        uint64_t last = harness::ListCaptures()[ringCapture].bytes;
        auto quietSince = Clock::now();
        EXPECT_TRUE(harness::PumpUntil(
            [&] {
                const uint64_t now = harness::ListCaptures()[ringCapture].bytes;
                if (now != last) {
                    last = now;
                    quietSince = Clock::now();
                }
                return MsSince(quietSince) > 1500;
            },
            kWaitMs))
            << "the ring goes on";
        EXPECT_EQ(harness::ListCaptures().size(), ringCapture + 1) << "something was said";
        run.Stop();
        EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), false);
    }
    FreeLibrary(module);
}

// An import file held open by another program without delete sharing cannot be deleted: it is
// imported once, not again at the next minute's look, and again once it has changed.
TEST_F(Alarms, AHeldImportFileIsImportedOnceAndAgainWhenItChanges) {
    ONLY_AT_TIME();
    ASSERT_GE(Now().wSecond, 40) << "at_time.sh did not take";
    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        frametest::ImportLedger ledger(module);
        // Alarm 3 is on by default: each import of its malformed time shows a message.
        ASSERT_TRUE(harness::WriteTextFile(ImportFile(), "TIME3=1845\n"));
        auto hold = [] {
            return CreateFileA(ImportFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        HANDLE held = hold();
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        harness::PluginRun run(harness::TickwellSection(AlarmLines(kRussian)));
        ASSERT_TRUE(run.Start());
        ASSERT_EQ(run.boxes.WaitFor(1, kWaitMs).size(), 1u);
        EXPECT_TRUE(Exists(ImportFile()));
        const int saves = SwitchWrites(run, 3);

        // The next minute's look finds the same file and leaves it.
        // Its thread has ended once the clock has closed as many threads as were started since.
        const int started = ledger.ThreadsStarted(), closed = ledger.ThreadsClosed();
        WaitMinutePast(ThisMinute());
        ASSERT_TRUE(harness::PumpUntil(
            [&] {
                const int more = ledger.ThreadsStarted() - started;
                return more > 0 && ledger.ThreadsClosed() - closed >= more;
            },
            kWaitMs));
        EXPECT_EQ(run.boxes.WaitFor(2, 1000).size(), 1u) << "imported again";
        EXPECT_EQ(SwitchWrites(run, 3), saves);

        // Changed, it is imported again.
        CloseHandle(held);
        ASSERT_TRUE(harness::WriteTextFile(ImportFile(), "TIME3=1845\nMESSAGE3=Снова\n"));
        held = hold();
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        WaitMinutePast(ThisMinute());
        EXPECT_EQ(run.boxes.WaitFor(2, kWaitMs).size(), 2u);
        EXPECT_EQ(SwitchWrites(run, 3), saves + 1);
        run.Stop();
        CloseHandle(held);
        const std::vector<Stored> stored = StoredAlarms(run.configPath);
        ASSERT_EQ(stored.size(), 10u);
        EXPECT_EQ(stored[3], (Stored{"on", "", "Снова"})) << Describe(stored);
    }
    FreeLibrary(module);
}

// A width and height in dialog units as pixels, by the dialog's base units (the mapped
// rectangle 0, 0, 4, 8), as the dialog maps a control's size when it makes it.
std::pair<int, int> PixelSize(const RECT& base, int width, int height) {
    return {MulDiv(width, base.right, 4), MulDiv(height, base.bottom, 8)};
}

// ---- At any time ----------------------------------------------------------------------------

// The test command plays the alarm sound three times, each on its own, and touches no alarm.
TEST_F(Alarms, TheTestPlaysTheSoundThreeTimes) {
    harness::PluginRun run(harness::TickwellSection(AlarmLines(kRussian)));
    ASSERT_TRUE(run.Start());
    const std::vector<Stored> before = StoredAlarms(run.configPath);
    SendMessageA(run.Clock(), WM_COMMAND, kCmdTestAlarm, 0);
    ASSERT_TRUE(harness::WaitCapturesSettled(3, kWaitMs, 1000));
    const std::vector<harness::Capture> captures = harness::ListCaptures();
    ASSERT_EQ(captures.size(), 3u);
    for (const harness::Capture& c : captures)
        EXPECT_EQ(AlarmRepeats(c), 1) << c.name;
    run.Stop();
    EXPECT_EQ(StoredAlarms(run.configPath), before);
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), false);
}

// A malformed time typed for an enabled alarm shows the message and empties the time;
// "Закрыть" stores nothing; the dialog's own texts and its greyed switch.
TEST_F(Alarms, AMalformedTypedTimeIsToldAndEmptied) {
    harness::DialogSeen setup;
    // Read while the dialog is open: each control's size, and the dialog's base units.
    std::vector<std::pair<int, int>> sizes;
    RECT setupFont{0, 0, 4, 8};
    harness::PluginRun run(
        harness::TickwellSection(AlarmLines(
            kRussian, {"Alarm 1 Time (24H Format)=08:15", "Message 1=Кофе", "Play Alarm 2=0"})),
        {},
        {[&](const harness::DialogSeen& d) {
             setup = d;
             MapDialogRect(d.hwnd, &setupFont);
             for (const harness::Control& c : d.controls) {
                 RECT r{};
                 GetWindowRect(c.hwnd, &r);
                 sizes.push_back({int(r.right - r.left), int(r.bottom - r.top)});
             }
             return TypeAndConfirm("1845", "Кофе")(d);
         },
         harness::Press(IDOK),
         [](const harness::DialogSeen& d) {
             TypeInto(d.hwnd, kSetupTime, "9:00");
             return harness::PressButton(d.hwnd, kSetupClose) ? kSetupClose : 0;
         }});
    ASSERT_TRUE(run.Start());
    SetUpAlarm(run.Clock(), 1);
    std::vector<harness::DialogSeen> seen = run.boxes.WaitFor(2, kWaitMs);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(setup.caption, "Настройки будильника 1");
    EXPECT_EQ(ControlText(setup, kSetupEnabled), "Будильник 1 звонит   ");
    EXPECT_EQ(setup.Find(kSetupEnabled)->check, BST_CHECKED);
    EXPECT_FALSE(setup.Find(kSetupEnabled)->enabled);
    EXPECT_EQ(ControlText(setup, kSetupTime), "08:15");
    EXPECT_EQ(ControlText(setup, kSetupMessage), "Кофе");
    EXPECT_EQ(ControlText(setup, 1002), "Время будильника 1:");
    EXPECT_EQ(ControlText(setup, 1004), "(Формат 24Ч)");
    EXPECT_EQ(ControlText(setup, 1005), "Сообщение 1:");
    EXPECT_EQ(ControlText(setup, kSetupClose), "Закрыть");
    EXPECT_TRUE(setup.Topmost());
    EXPECT_EQ(setup.owner, run.Clock());
    EXPECT_EQ(setup.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), DWORD(WS_POPUP | WS_CAPTION));
    // The template's controls: class, styles and place in dialog units.
    struct Row {
        int id;
        const char* className;
        DWORD style;
        RECT units; // x, y, width, height
    } rows[] = {
        {1001, "Button", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, {9, 6, 105, 13}},
        {1002, "Static", SS_LEFT, {9, 27, 55, 13}},
        {1003, "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, {66, 26, 37, 14}},
        {1004, "Static", SS_LEFT | WS_GROUP, {106, 27, 60, 13}},
        {1005, "Static", SS_LEFT | WS_GROUP, {9, 47, 55, 13}},
        {1006, "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, {66, 45, 227, 14}},
        {1007, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, {239, 6, 54, 15}},
        {1008, "Button", BS_PUSHBUTTON | WS_TABSTOP, {239, 24, 54, 15}},
    };
    ASSERT_EQ(setup.controls.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const harness::Control& c = setup.controls[i];
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(c.id, rows[i].id);
        EXPECT_EQ(c.className, rows[i].className);
        // An edit's border becomes the sunken client edge.
        const DWORD border = rows[i].style & WS_BORDER;
        const DWORD wanted = (rows[i].style & ~border) | WS_CHILD | WS_VISIBLE;
        EXPECT_EQ(c.style & wanted, wanted) << std::hex << c.style;
        if (border != 0) {
            EXPECT_TRUE((c.style & WS_BORDER) != 0 || (c.exStyle & WS_EX_CLIENTEDGE) != 0);
        }
        if (std::string(rows[i].className) == "Button") {
            EXPECT_EQ(c.style & BS_TYPEMASK, rows[i].style & BS_TYPEMASK);
        }
        EXPECT_EQ(c.style & WS_GROUP, rows[i].style & WS_GROUP);
        EXPECT_EQ(sizes[i], PixelSize(setupFont, rows[i].units.right, rows[i].units.bottom));
    }

    EXPECT_EQ(seen[1].caption, "Tickwell");
    EXPECT_EQ(seen[1].icon, UINT(MB_ICONHAND));
    ASSERT_FALSE(seen[1].texts.empty());
    const std::string& text = seen[1].texts.back();
    EXPECT_NE(text.find("Неверное время Будильника 1!!!"), std::string::npos) << text;
    EXPECT_NE(text.find("\"1845\" - неправильное время."), std::string::npos) << text;
    std::vector<Stored> stored = StoredAlarms(run.configPath);
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[1], (Stored{"on", "", "Кофе"})) << Describe(stored);

    // A disabled alarm keeps a malformed time as typed, without a message; "Закрыть" after
    // typing changes nothing.
    const auto config = run.Config();
    SetUpAlarm(run.Clock(), 2);
    ASSERT_EQ(run.boxes.WaitFor(3, kWaitMs).size(), 3u);
    EXPECT_EQ(run.Config(), config);
    run.Stop();
}

// An alarm switched off with a malformed time keeps it as typed; switched on from the menu, the
// time is checked again with the setup dialog's message and erased, so it cannot ring at 00:00,
// and no usable alarm is left.
TEST_F(Alarms, AKeptMalformedTimeSwitchedOnIsToldAndErased) {
    harness::PluginRun run(harness::TickwellSection(
        AlarmLines(kRussian, {"Play Alarm 2=0", "Alarm 2 Time (24H Format)=1845"})));
    ASSERT_TRUE(run.Start());
    harness::PumpFor(300);
    EXPECT_TRUE(run.boxes.Seen().empty());
    SendMessageA(run.Clock(), WM_COMMAND, kCmdAlarmEnable + 2, 0);
    const std::vector<harness::DialogSeen> seen = run.boxes.WaitFor(1, kWaitMs);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, UINT(MB_ICONHAND));
    ASSERT_FALSE(seen[0].texts.empty());
    const std::string& text = seen[0].texts.back();
    EXPECT_NE(text.find("Неверное время Будильника 2!!!"), std::string::npos) << text;
    EXPECT_NE(text.find("\"1845\" - неправильное время."), std::string::npos) << text;
    const std::vector<Stored> stored = StoredAlarms(run.configPath);
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[2], (Stored{"on", "", ""})) << Describe(stored);
    run.Stop();
}

// A read-only import file is imported and deleted, not imported again every minute.
TEST_F(Alarms, AReadOnlyImportFileIsImportedAndDeleted) {
    ASSERT_TRUE(harness::WriteTextFile(ImportFile(), "TIME3=1845\nMESSAGE3=Только чтение\n"));
    ASSERT_TRUE(SetFileAttributesA(ImportFile().c_str(), FILE_ATTRIBUTE_READONLY));
    harness::PluginRun run(harness::TickwellSection(AlarmLines(kRussian)));
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(run.boxes.WaitFor(1, kWaitMs).size(), 1u);
    EXPECT_TRUE(harness::PumpUntil([] { return !Exists(ImportFile()); }, kWaitMs))
        << "the read-only file stays";
    run.Stop();
    const std::vector<Stored> stored = StoredAlarms(run.configPath);
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[3], (Stored{"on", "", "Только чтение"})) << Describe(stored);
}

// An import file that cannot be opened at the moment (another program still writes it) is left
// for the next look, and nothing is stored for it; the next start imports it.
TEST_F(Alarms, AnImportFileThatCannotBeOpenedIsLeftForTheNextLook) {
    ASSERT_TRUE(harness::WriteTextFile(ImportFile(), "TIME3=7:30\nMESSAGE3=Пишется\n"));
    harness::HostFolder folder(harness::TickwellSection(AlarmLines(kRussian)));
    harness::DialogWatcher watcher;
    {
        HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
        ASSERT_NE(module, nullptr);
        {
            harness::ImportPatch patch(module);
            ASSERT_GE(patch.Hook("kernel32.dll", "CreateFileA", &RefuseImportFile, realCreateFileA),
                      1);
            refusedOpens = 0;
            harness::PluginShell shell(folder);
            ASSERT_TRUE(shell.Start());
            ASSERT_TRUE(harness::PumpUntil([] { return refusedOpens > 0; }, kWaitMs));
            shell.Stop(); // waits for the import
        }
        FreeLibrary(module);
    }
    EXPECT_TRUE(Exists(ImportFile())) << "deleted unread";
    // The load's own save, and none for the file.
    EXPECT_EQ(SwitchWrites(folder, 3), 1);
    harness::PluginShell shell(folder);
    ASSERT_TRUE(shell.Start());
    ASSERT_TRUE(harness::PumpUntil([] { return !Exists(ImportFile()); }, kWaitMs));
    shell.Stop();
    const std::vector<Stored> stored = StoredAlarms(folder.configPath);
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[3], (Stored{"on", "07:30", "Пишется"})) << Describe(stored);
    EXPECT_TRUE(watcher.Seen().empty());
}

// The ringing dialog of an alarm with a message and of one without (no voice pack, so its
// dialog comes at once, with the bell): the template control by control, the message shown as
// typed, Esc leaving it open, and "&OK" ending it, the ring and the bell.
class RingingDialog : public Alarms, public testing::WithParamInterface<const char*> {};

TEST_P(RingingDialog, ShowsItsTextAsTypedAndOnlyOkEndsIt) {
    const std::string message = GetParam();
    // A restart inside the alarm's minute after a stop while it rang rings at once.
    if (Now().wSecond >= 50)
        WaitMinutePast(ThisMinute());
    const std::string minute = ThisMinute();
    harness::PluginRun run(harness::TickwellSection(
        AlarmLines(kRussian, {"AlarmPlaying=1", "Alarm 0 Time (24H Format)=" + minute,
                              "Message 0=" + message})));
    ASSERT_TRUE(run.Start());
    std::optional<harness::DialogSeen> dialog = FindRingingDialog(kWaitMs);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(ThisMinute(), minute);
    EXPECT_EQ(ControlText(*dialog, kDialogText), message.empty()
                                                     ? "Будильник сработал в " + minute + " !!!"
                                                     : minute + "\r\r" + message);
    // Shown as typed: an "&" is no mnemonic.
    EXPECT_NE(dialog->Find(kDialogText)->style & SS_NOPREFIX, 0u);
    EXPECT_EQ(dialog->caption, "Tickwell");
    EXPECT_EQ(dialog->style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), DWORD(WS_POPUP | WS_CAPTION));

    // The template's controls: class, styles and place in dialog units (the icon static takes
    // its icon's size, so only its place is the template's).
    RECT base{0, 0, 4, 8};
    MapDialogRect(dialog->hwnd, &base);
    struct Row {
        int id;
        const char* className;
        DWORD style;
        RECT units; // x, y, width, height
        bool sized;
    } rows[] = {
        {kDialogOk, "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, {164, 6, 50, 15}, true},
        {kDialogText, "Static", SS_LEFT | WS_GROUP, {35, 8, 126, 52}, true},
        {kDialogIcon, "Static", SS_ICON, {5, 5, 18, 20}, false},
    };
    ASSERT_EQ(dialog->controls.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const harness::Control& c = dialog->controls[i];
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(c.id, rows[i].id);
        EXPECT_EQ(c.className, rows[i].className);
        const DWORD wanted = rows[i].style | WS_CHILD | WS_VISIBLE;
        EXPECT_EQ(c.style & wanted, wanted) << std::hex << c.style;
        if (std::string(rows[i].className) == "Button") {
            EXPECT_EQ(c.style & BS_TYPEMASK, rows[i].style & BS_TYPEMASK);
        } else {
            EXPECT_EQ(c.style & SS_TYPEMASK, rows[i].style & SS_TYPEMASK);
        }
        EXPECT_EQ(c.style & WS_GROUP, rows[i].style & WS_GROUP);
        RECT r{};
        GetWindowRect(c.hwnd, &r);
        MapWindowPoints(nullptr, dialog->hwnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, MulDiv(rows[i].units.left, base.right, 4));
        EXPECT_EQ(r.top, MulDiv(rows[i].units.top, base.bottom, 8));
        if (rows[i].sized) {
            EXPECT_EQ(std::make_pair(int(r.right - r.left), int(r.bottom - r.top)),
                      PixelSize(base, rows[i].units.right, rows[i].units.bottom));
        }
    }

    // Esc, as the keyboard gives it to the focused button, leaves the dialog open: a state set
    // on the button after it is seen only once the key has been handled.
    HWND ok = GetDlgItem(dialog->hwnd, kDialogOk);
    ASSERT_TRUE(PostMessageA(ok, WM_KEYDOWN, VK_ESCAPE, 0x00010001));
    ASSERT_TRUE(PostMessageA(ok, WM_KEYUP, VK_ESCAPE, 0xC0010001));
    ASSERT_TRUE(PostMessageA(ok, BM_SETSTATE, TRUE, 0));
    ASSERT_TRUE(harness::PumpUntil(
        [&] { return (SendMessageA(ok, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }, kWaitMs));
    SendMessageA(ok, BM_SETSTATE, FALSE, 0);
    EXPECT_TRUE(IsWindowVisible(dialog->hwnd)) << "Esc ended the dialog";
    EXPECT_TRUE(SomethingSounds());

    // The bell of an alarm without a message, and only of that one.
    EXPECT_EQ(BellLines(run, "add").size(), message.empty() ? 1u : 0u);
    ASSERT_TRUE(harness::PressButton(dialog->hwnd, kDialogOk));
    ASSERT_TRUE(harness::WaitClosed(dialog->hwnd, kWaitMs));
    if (message.empty()) {
        ASSERT_TRUE(harness::PumpUntil([&] { return !BellLines(run, "delete").empty(); }, kWaitMs))
            << "the bell stays";
        EXPECT_NE(BellLines(run, "delete")[0].find("-> removed"), std::string::npos);
        RECT cell{};
        EXPECT_FALSE(shell::TrayIconRect(run.Shell(), run.Clock(), 2, &cell));
    }
    EXPECT_TRUE(BellLines(run, "delete").size() == (message.empty() ? 1u : 0u));
    run.Stop();
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "AlarmPlaying"), false);
}

INSTANTIATE_TEST_SUITE_P(Alarms, RingingDialog, testing::Values("R&D && Co", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param != 0 ? "WithAMessage"
                                                                 : "WithoutAMessage");
                         });

// ---- The file after sequences ---------------------------------------------------------------

// One step of a sequence: set up alarm n in its dialog, drop an import file and restart, or
// restart.
struct Step {
    enum Kind { Edit, Import, Restart } kind;
    int n = 0;
    std::string time, message; // Edit
    std::string file;          // Import
};

Step Edit(int n, std::string time, std::string message) {
    return {Step::Edit, n, std::move(time), std::move(message), {}};
}
Step Import(std::string file) {
    return {Step::Import, 0, {}, {}, std::move(file)};
}
Step Restart() {
    return {Step::Restart, 0, {}, {}, {}};
}

// The ten alarms the file must hold after the steps; those not named stay as they were.
struct Sequence {
    const char* name;
    std::vector<std::string> config; // alarm keys of the first start
    std::vector<Step> steps;
    std::vector<std::pair<int, Stored>> expected;
};

TEST_F(Alarms, TheFileHoldsTheTenAlarmsAfterEditsImportsAndRestarts) {
    const Stored none{"on", "", ""};
    const Sequence sequences[] = {
        {"two edits at one time keep both, and a restart keeps them",
         {},
         {Edit(2, "7:0", " Wake "), Edit(7, "07:00", "Late"), Restart()},
         {{2, {"on", "07:00", "Wake"}}, {7, {"on", "07:00", "Late"}}}},
        {"an import over an edit, then an edit over the import",
         {"Alarm 3 Time (24H Format)=10:10", "Message 3=Old"},
         {Import("alarm3 = 1\r\n TIME3=6:0\r\nMESSAGE3 =  Чай  \r\n"), Edit(3, "6:30", "Чай!"),
          Restart()},
         {{3, {"on", "06:30", "Чай!"}}}},
        {"an import that switches off and keeps a malformed time as typed",
         {"Alarm 4 Time (24H Format)=04:04"},
         {Import("ALARM4=yes\nTIME4=1845\nTIME09=1:1\nTIME10=2:2\nALARM9=0\n"), Restart()},
         {{4, {"off", "1845", ""}}, {9, {"off", "", ""}}}},
        {"a malformed import of an enabled alarm is erased; a message alone keeps the time",
         {"Alarm 6 Time (24H Format)=06:06", "Alarm 8 Time (24H Format)=08:08", "Message 8=A"},
         {Import("TIME6=:30\nMESSAGE8=B\n"), Restart(), Import("MESSAGE8=C\nMESSAGE8=D\n")},
         {{6, {"on", "", ""}}, {8, {"on", "08:08", "D"}}}},
        {"restarts alone change nothing but the normal form",
         {"Alarm 0 Time (24H Format)=1:5", "Message 0=   x   ", "Play Alarm 1=0",
          "Alarm 1 Time (24H Format)=1845"},
         {Restart(), Restart()},
         {{0, {"on", "01:05", "x"}}, {1, {"off", "1845", ""}}}},
    };
    for (const Sequence& seq : sequences) {
        SCOPED_TRACE(seq.name);
        std::vector<harness::Reply> replies;
        for (const Step& step : seq.steps) {
            if (step.kind == Step::Edit)
                replies.push_back(TypeAndConfirm(step.time, step.message));
        }
        harness::HostFolder folder(harness::TickwellSection(AlarmLines(kRussian, seq.config)));
        // Message boxes of the sequence (a malformed enabled time) are answered with Esc.
        harness::DialogWatcher watcher(replies);
        auto shellRun = std::make_unique<harness::PluginShell>(folder);
        ASSERT_TRUE(shellRun->Start());
        size_t dialogs = 0;
        for (const Step& step : seq.steps) {
            switch (step.kind) {
                case Step::Edit:
                    SetUpAlarm(shellRun->Clock(), step.n);
                    ASSERT_EQ(watcher.WaitFor(++dialogs, kWaitMs).size(), dialogs);
                    break;
                case Step::Import:
                    // The next start's own look at the plugins folder applies it.
                    ASSERT_TRUE(harness::WriteFileBytes(ImportFile(), step.file));
                    [[fallthrough]];
                case Step::Restart:
                    shellRun.reset();
                    shellRun = std::make_unique<harness::PluginShell>(folder);
                    ASSERT_TRUE(shellRun->Start());
                    ASSERT_TRUE(harness::PumpUntil([] { return !Exists(ImportFile()); }, kWaitMs));
                    break;
            }
        }
        shellRun.reset(); // the stop waits for an import under way
        std::vector<Stored> expected(10, none);
        for (const auto& [n, alarm] : seq.expected)
            expected[size_t(n)] = alarm;
        // Keys of the first start that no step changed.
        const std::vector<Stored> stored = StoredAlarms(folder.configPath);
        EXPECT_EQ(Describe(stored), Describe(expected));
    }
}

} // namespace
} // namespace alarmtest
