// The plugin left running: its calendar shown, a menu opened and dismissed by the user's right
// click every second, the voice language changed from the menu every ten seconds and an alarm
// ringing each minute, answered by "&OK". What the process holds (handles, the plugin's own
// count of its objects, private memory) is printed at the start, every few minutes and at the
// end, and may not grow beyond a small bound. TW_SOAK_SECONDS gives the length (default 65 s,
// so one minute's alarm comes); scripts/soak runs an hour.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calendar_rig.h"
#include "import_ledger.h"
#include "ledger_test.h"
#include "menu_rig.h"

namespace soaktest {
namespace {

constexpr int kDialogOk = 1007;    // the ringing dialog's "&OK"
constexpr int kAlarmsByConfig = 9; // the slot the configuration sets; the imports take 0 to 8

// Growth allowed between the first figures and any later ones.
constexpr long kHandleGrowth = 16;
constexpr long kObjectGrowth = 0;
constexpr double kPrivateGrowthMb = 8.0;

int SoakSeconds() {
    const char* text = std::getenv("TW_SOAK_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 65;
}

SYSTEMTIME Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return t;
}

int MinuteOfDay(const SYSTEMTIME& t) {
    return t.wHour * 60 + t.wMinute;
}

std::string HourMinute(int minuteOfDay) {
    char text[8];
    minuteOfDay = (minuteOfDay % 1440 + 1440) % 1440;
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

std::string ImportFile() {
    return shell::ProgramFolder() + "Plugins\\Alarms.plc";
}

// Wine answers GetProcessHandleCount, GetGuiResources and the private bytes of
// GetProcessMemoryInfo with 0, so the figures are counted here: the handles that answer
// GetHandleInformation, the committed private pages, the Linux process's anonymous memory, and
// the plugin's own objects by its imports (the ledger).
struct Figures {
    DWORD handles = 0;
    DWORD gdi = 0, user = 0; // as GetGuiResources answers
    size_t objects = 0;      // what the plugin holds by its own imports
    std::map<std::string, int> kinds;
    double privateMb = 0; // committed private pages
    double anonMb = 0;    // RssAnon of the process under Wine
};

DWORD OpenHandles() {
    DWORD count = 0;
    for (ULONG_PTR value = 4; value < 0x20000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

double CommittedPrivateMb() {
    double bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr;
         VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize > 0;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += double(region.RegionSize);
        if (static_cast<const char*>(region.BaseAddress) + region.RegionSize < at)
            break;
    }
    return bytes / 1048576.0;
}

double AnonymousMb() {
    const auto status = harness::ReadFileBytes("Z:\\proc\\self\\status");
    if (!status)
        return 0;
    const size_t at = status->find("RssAnon:");
    return at == std::string::npos ? 0 : std::atof(status->c_str() + at + 8) / 1024.0;
}

Figures Measure(const frametest::ImportLedger& ledger) {
    Figures f;
    f.handles = OpenHandles();
    f.gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    f.user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    f.objects = frametest::Held(ledger);
    for (const std::string& object : ledger.Live())
        ++f.kinds[object.substr(0, object.find(' '))];
    f.privateMb = CommittedPrivateMb();
    f.anonMb = AnonymousMb();
    return f;
}

void Print(const char* when, int second, const Figures& f) {
    std::string kinds;
    for (const auto& [kind, count] : f.kinds)
        kinds += " " + kind + "=" + std::to_string(count);
    std::printf("[ soak ] %-6s %5d s: handles %lu, GDI %lu, USER %lu, plugin objects %zu (%s ), "
                "private %.1f MB, anonymous %.1f MB\n",
                when, second, static_cast<unsigned long>(f.handles),
                static_cast<unsigned long>(f.gdi), static_cast<unsigned long>(f.user), f.objects,
                kinds.c_str(), f.privateMb, f.anonMb);
    std::fflush(stdout);
}

void ExpectFlat(const Figures& first, const Figures& now, int second) {
    EXPECT_LE(long(now.handles) - long(first.handles), kHandleGrowth) << "at " << second << " s";
    EXPECT_LE(long(now.objects) - long(first.objects), kObjectGrowth) << "at " << second << " s";
    EXPECT_LE(now.privateMb - first.privateMb, kPrivateGrowthMb) << "at " << second << " s";
}

class Soak : public frametest::LedgerTest {};

TEST_F(Soak, CalendarMenusLanguagesAndAlarms) {
    const int length = SoakSeconds();
    DeleteFileA(ImportFile().c_str());
    // The first alarm comes from the configuration, for the next minute with room to start.
    if (Now().wSecond >= 45)
        harness::PumpFor((62 - Now().wSecond) * 1000);
    const int firstAlarm = MinuteOfDay(Now()) + 1;
    harness::HostFolder folder(caltest::CalendarConfig(
        3, menutest::VoiceLines({"Play Alarm " + std::to_string(kAlarmsByConfig) + "=1",
                                 "Alarm " + std::to_string(kAlarmsByConfig) +
                                     " Time (24H Format)=" + HourMinute(firstAlarm),
                                 "Message " + std::to_string(kAlarmsByConfig) + "=Soak"})));
    // The user answers each ringing with "&OK"; any other box is a fault, closed with Esc.
    harness::DialogWatcher boxes({}, [](const harness::DialogSeen& d) {
        if (d.Find(kDialogOk) != nullptr)
            return harness::PressButton(d.hwnd, kDialogOk) ? kDialogOk : 0;
        return harness::PressEscape(d.hwnd) ? IDCANCEL : 0;
    });
    harness::PluginShell run(folder);
    clocktest::ParkCursor();
    ASSERT_TRUE(run.Start());
    ASSERT_NE(run.Clock(), nullptr);
    shell::QueryPluginInfo(run.Shell()); // the language list as a real host's load reads it
    ASSERT_TRUE(harness::PumpTicks(run.Clock(), 1, 1, 10000));
    HWND calendar = nullptr;
    for (HWND window : run.Windows("TickwellCal"))
        calendar = window;
    ASSERT_NE(calendar, nullptr);

    const DWORD start = GetTickCount();
    auto elapsed = [&] { return int((GetTickCount() - start) / 1000); };
    std::optional<Figures> first;
    int lastSecond = -1, lastFigures = 0, menus = 0, languages = 0, menuFailures = 0;
    int lastImportMinute = -1, imports = 0;
    bool russian = false;
    while (elapsed() < length && !HasFatalFailure()) {
        const int second = elapsed();
        if (second == lastSecond) {
            harness::PumpFor(20);
            continue;
        }
        lastSecond = second;
        // An alarm each minute: the file written in minute m is imported at the start of
        // m + 1 and sets an alarm for m + 2, in the slots 0 to 8 in turn.
        const SYSTEMTIME now = Now();
        const int minute = MinuteOfDay(now);
        if (minute != lastImportMinute && now.wSecond >= 15 && now.wSecond < 45) {
            const std::string n = std::to_string(minute % kAlarmsByConfig);
            ASSERT_TRUE(harness::WriteTextFile(
                ImportFile(), "ALARM" + n + "=1\nTIME" + n + "=" + HourMinute(minute + 2) +
                                  "\nMESSAGE" + n + "=Soak " + HourMinute(minute + 2) + "\n"));
            lastImportMinute = minute;
            ++imports;
        }
        if (second % 10 == 5) {
            // The language, from the menu.
            russian = !russian;
            if (menutest::Choose(run, {"Выбрать Языки...", russian ? "RUSSIAN" : "ENGLISH"}))
                ++languages;
            else
                ++menuFailures;
        } else {
            menutest::MenuHand hand({});
            if (menutest::RightClickClock(run, hand) && hand.Succeeded())
                ++menus;
            else
                ++menuFailures;
        }
        clocktest::ParkCursor();
        // The figures once the first language change has loaded its pack and the start-up
        // timer is gone, then every five minutes and at the end.
        if (!first && second >= 20) {
            ASSERT_TRUE(frametest::HoldsAgain(*ledger_, frametest::Held(*ledger_)));
            first = Measure(*ledger_);
            Print("start", second, *first);
            lastFigures = second;
        } else if (first && second - lastFigures >= 300) {
            frametest::HoldsAgain(*ledger_, first->objects);
            const Figures f = Measure(*ledger_);
            Print("now", second, f);
            ExpectFlat(*first, f, second);
            lastFigures = second;
        }
    }
    ASSERT_TRUE(first.has_value());
    // The end: back to Russian or English as the last change left it, the ringing over.
    harness::PumpFor(1500);
    frametest::HoldsAgain(*ledger_, first->objects);
    const Figures last = Measure(*ledger_);
    Print("end", elapsed(), last);
    ExpectFlat(*first, last, elapsed());

    int rings = 0, others = 0;
    for (const harness::DialogSeen& box : boxes.Seen()) {
        if (box.Find(kDialogOk) != nullptr)
            ++rings;
        else
            ++others;
    }
    // The alarm minutes come so far, the first one's included (none while it is still ahead).
    const int sinceFirst = (MinuteOfDay(Now()) - firstAlarm + 1440) % 1440;
    const int minutes = sinceFirst > 720 ? 0 : sinceFirst + 1;
    std::printf("[ soak ] %d s: %d menus dismissed, %d languages chosen, %d menu failures, %d "
                "imports, %d rings in %d alarm minutes\n",
                elapsed(), menus, languages, menuFailures, imports, rings, minutes);
    EXPECT_EQ(others, 0) << "a message box the soak did not expect";
    EXPECT_EQ(menuFailures, 0);
    EXPECT_GE(menus, length / 2);
    EXPECT_GE(languages, length / 20);
    // Each minute since the first alarm's rang once (the minute in progress may have rung).
    EXPECT_GE(rings, minutes - 1);
    EXPECT_LE(rings, minutes);
    run.Stop();
    DeleteFileA(ImportFile().c_str());
    EXPECT_TRUE(ledger_->Live().empty());
}

} // namespace
} // namespace soaktest
