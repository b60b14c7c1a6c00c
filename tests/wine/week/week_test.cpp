// A week of the real plugin in the stand-in shell, every second of it run by a clock the test
// sets: daylight-saving changes both ways, the year's end, the clock set back and forward, a
// sleep across full hours, three alarms a day. Every scheduler tick's chimes, speech, rings,
// dialogs and date changes are held to a model of the rules; the plugin's objects stay as they
// were from day to day, and the stop leaves no thread. scripts/week runs all seven days; the
// suite runs the two days with the set-back, the year's end and the sleep.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "import_ledger.h"
#include "ledger_test.h"
#include "plugin_shell.h"
#include "resources/dialog_ids.h"
#include "simulated_system.h"
#include "sound/resource_cache.h"
#include "sound/spoken_names.h"
#include "week_plan.h"

namespace weektest {
namespace {

// One fixed seed makes a failure repeatable. MakeWeekPlan draws the alarms for all seven days
// alike, so days 2 and 3 have the same alarms in the short run as in the long one.
constexpr unsigned kSeed = 22;
constexpr DWORD kThreadWaitMs = 20000;

std::string ProgramFile(const std::string& name) {
    return shell::ProgramFolder() + name;
}

SYSTEMTIME SystemTimeOf(std::int64_t local) {
    const CivilTime t = CivilOf(local);
    SYSTEMTIME s{};
    s.wYear = static_cast<WORD>(t.year);
    s.wMonth = static_cast<WORD>(t.month);
    s.wDay = static_cast<WORD>(t.day);
    s.wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
    s.wHour = static_cast<WORD>(t.hour);
    s.wMinute = static_cast<WORD>(t.minute);
    s.wSecond = static_cast<WORD>(t.second);
    // Half a second in, matching the s * 1000 + 500 that RunWeek gives as the millisecond count,
    // so the wall clock and the timer clock stay in step.
    s.wMilliseconds = 500;
    return s;
}

// The date text expected in the tip, built with the user's own locale and the ANSI code page, so
// the comparison holds whatever language the machine runs in.
std::string LongDate(std::int64_t local) {
    const SYSTEMTIME s = SystemTimeOf(local);
    wchar_t wide[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &s, nullptr, wide, 128);
    // The face's texts have plain blanks for the locale's narrow and fixed ones.
    for (wchar_t& c : wide)
        if (c == 0x202F || c == 0x00A0 || c == 0x2009)
            c = L' ';
    char text[256] = {};
    // The length of -1 converts the terminating zero too, so the buffer can be returned as a C
    // string.
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

// The words the pack says at a time, as the plugin's own phrase builder picks them.
class PackWords {
public:
    // A pack that cannot be loaded leaves cache_ empty, and Loaded() reports just that. RunWeek
    // checks it before anything else is set up.
    explicit PackWords(const std::string& pack) {
        // Mapped as data, so none of the pack's code runs. The module serves only to answer which
        // names exist; once the cache string is built it can be freed.
        HMODULE module = LoadLibraryExA(pack.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (module == nullptr)
            return;
        cache_ = tw::BuildResourceCache([&](std::string_view name) {
            const std::string text(name);
            return FindResourceA(module, text.c_str(), "WAVE") != nullptr;
        });
        FreeLibrary(module);
    }
    bool Loaded() const { return !cache_.empty(); }
    // Each phrase is built once and kept under its minute of the day: 10:17 is key 617. The words
    // are joined with single blanks, just as Observed joins the ones it hears, so the two texts
    // can be compared directly.
    std::string At(int hour, int minute) {
        std::string& words = said_[hour * 60 + minute];
        if (words.empty())
            for (const std::string& name : tw::SpokenNames(cache_, hour, minute, false))
                words += (words.empty() ? "" : " ") + name;
        return words;
    }

private:
    std::string cache_;
    std::map<int, std::string> said_;
};

// The plugin's ringing dialogs, read and closed as they appear (the ring goes on: closing the
// dialog stops nothing).
struct Dialogs {
    // Windows already read. The close is only posted, so a dialog can still stand at the next
    // call, and this set keeps it from being counted twice.
    std::set<HWND> open;
    std::vector<std::string> texts;
};

// The callback for WaitForThreads; context is the Dialogs object that RunWeek passes along with
// it.
void ReadAndCloseDialogs(void* context) {
    auto& d = *static_cast<Dialogs*>(context);
    // Destroyed windows are forgotten first, because Windows may give the same handle to a later
    // dialog, which would then pass for one already read.
    for (auto it = d.open.begin(); it != d.open.end();)
        it = IsWindow(*it) ? std::next(it) : d.open.erase(it);
    for (HWND window : harness::TopWindows("#32770")) {
        if (!d.open.insert(window).second)
            continue;
        const harness::DialogSeen seen = harness::ReadDialog(window);
        const harness::Control* text = seen.Find(IDC_DIALOG_TEXT);
        // Without the text control the caption stands in, in brackets, so the fault report still
        // tells which dialog came up.
        d.texts.push_back("dialog " + (text != nullptr ? text->text : "[" + seen.caption + "]"));
        // Posted rather than sent, so the wait does not depend on the dialog's handling of the
        // message.
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

// Sorts by kind, so the comparison ignores the order in which different kinds happened within one
// second. Expected and observed lines both pass through here; otherwise equal sets could differ by
// order alone.
std::vector<std::string> InOrder(std::vector<std::string> lines) {
    static const std::vector<std::string> kinds = {"date",    "stop", "ring",
                                                   "strikes", "say",  "dialog"};
    // The rank is the place of the first kind that begins the line: "strikes 3" gives 3, "say ..."
    // gives 4. An unknown line gets 99 and goes last.
    auto rank = [](const std::string& line) {
        for (size_t i = 0; i < kinds.size(); ++i)
            if (line.rfind(kinds[i], 0) == 0)
                return static_cast<int>(i);
        return 99;
    };
    // Stable, so lines of one kind, such as two dialogs, keep the order they arrived in.
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return lines;
}

// What the plugin did in one second, in the model's terms.
std::vector<std::string> Observed(const std::vector<SoundCall>& sounds,
                                  std::vector<std::string> dialogs,
                                  const std::vector<std::string>& tips) {
    std::vector<std::string> lines;
    for (const std::string& tip : tips)
        lines.push_back("date " + tip);
    int strikes = 0;
    std::string words;
    // The tests run from the most special case down: an empty name ends a sound, a looped sound is
    // a ring, a sound from a module is a spoken word, and whatever is left counts as one strike.
    // Three plain sounds thus become the single line "strikes 3".
    for (const SoundCall& call : sounds) {
        if (call.name.empty())
            lines.push_back("stop");
        else if ((call.flags & SND_LOOP) != 0)
            lines.push_back("ring");
        else if (call.fromModule)
            words += (words.empty() ? "" : " ") + call.name;
        else
            ++strikes;
    }
    if (strikes > 0)
        lines.push_back("strikes " + std::to_string(strikes));
    if (!words.empty())
        lines.push_back("say " + words);
    for (std::string& d : dialogs)
        lines.push_back(std::move(d));
    return InOrder(std::move(lines));
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text.empty() ? "\n    (nothing)" : text;
}

// The calendar as it stands on the screen, packed as raw bytes so that two readings compare with a
// plain string comparison. A window lying over the calendar would be read as part of it.
std::string CalendarPixels(HWND calendar) {
    RECT r{};
    GetWindowRect(calendar, &r);
    const harness::ScreenPixels p = harness::ReadScreen(r);
    return std::string(reinterpret_cast<const char*>(p.pixels.data()),
                       p.pixels.size() * sizeof(COLORREF));
}

struct Figures {
    double realSeconds = 0;
    double simulatedDays = 0;
    std::uint64_t privateFirstDay = 0, privateLastDay = 0;
    int ticks = 0, strikes = 0, phrases = 0, rings = 0, dialogs = 0;
};

// Tells whether the short run may pass over run second s. Seconds 3 to 57 of a minute are quiet
// unless a change or an alarm drop is near.
bool QuietSecond(const WeekPlan& plan, std::int64_t s, std::int64_t local) {
    const int second = CivilOf(local).second;
    if (second < 3 || second > 57)
        return false;
    // Keeps the second before a change, its own and the one after: for a change at run second 100,
    // seconds 99, 100 and 101 are ticked.
    for (const ClockChange& c : plan.changes)
        if (s + 1 >= c.at && s <= c.at + 1)
            return false;
    // A drop falls at second 30 of its minute, which would count as quiet. Passed over, the day's
    // alarm file would not be written.
    return std::find(plan.dropAt.begin(), plan.dropAt.end(), s) == plan.dropAt.end();
}

// Delivers to the two windows what Windows broadcasts to top-level windows. SendMessageA returns
// only once the window has handled the message, so its effects are in place before the run goes
// on.
void SendToBoth(HWND clock, HWND calendar, UINT message, WPARAM wParam) {
    SendMessageA(clock, message, wParam, 0);
    if (calendar != nullptr)
        SendMessageA(calendar, message, wParam, 0);
}

// Every second of the run is ticked, or (`quiet`) only the first three and last two of each
// minute and those around a change of the clock: a minute's work is done at its first tick.
void RunWeek(int first, int last, bool quiet) {
    const WeekPlan plan = MakeWeekPlan(kSeed, first, last);
    PackWords words(ProgramFile("Plugins\\ENGLISH.Talk"));
    ASSERT_TRUE(words.Loaded());

    harness::HostFolder folder(harness::DefaultSkinConfig(
        {"Show Build-in Calendar=3", "Play Chimes=2", "Say Time=6", "Say24H=0", "Voice Language=13",
         "Tray Icon=1", "Talked=1", "PlayedChime=1"}));
    const std::string importFile = ProgramFile("Plugins\\Alarms.plc");
    // The first day's alarms must be on disk before the start; their dropAt is -1, which the loop
    // below cannot reach.
    ASSERT_TRUE(harness::WriteTextFile(importFile, AlarmFileText(plan.alarms[0])));

    HMODULE module = LoadLibraryA(harness::TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    waveOutGetNumDevs(); // the sound driver's own threads, before they are counted
    {
        // Made before the simulated system and the shell, so it is destroyed after them. The block
        // closes before FreeLibrary, so all three are gone while the module is still loaded.
        frametest::ImportLedger ledger(module);
        SimulatedSystem sim(module);
        ASSERT_TRUE(sim.Patched());
        harness::PluginShell shell(folder);
        ASSERT_NE(shell.Shell(), nullptr);
        // The count to return to after the stop, so it is taken before the plugin starts any
        // thread.
        const int threadsBefore = ProcessThreads();

        std::int64_t local = plan.LocalAt(0);
        // The clock is set before the start, so the plugin's first reading is already the plan's
        // evening.
        sim.SetNow(500, SystemTimeOf(local));
        ASSERT_TRUE(shell.Start());
        const int threadsAtStart = ProcessThreads();
        Dialogs dialogs;
        ASSERT_TRUE(sim.WaitForThreads(kThreadWaitMs, ReadAndCloseDialogs, &dialogs));
        HWND clock = shell.Clock();
        ASSERT_NE(clock, nullptr);
        const std::vector<HWND> calendars = shell.Windows("TickwellCal");
        ASSERT_EQ(calendars.size(), 1u);
        HWND calendar = calendars[0];
        ASSERT_TRUE(IsWindowVisible(calendar));
        // Sounds and tips of the start itself are thrown away; the model speaks only for scheduler
        // ticks.
        sim.TakeSounds();
        sim.TakeDateTips();

        WeekModel model([&](int h, int m) { return words.At(h, m); }, local);
        model.SetAlarms(plan.alarms[0]);
        // Drop 0 was written before the start, so the loop begins with drop 1.
        size_t nextDrop = 1, nextChange = 0;
        // Alarms written to disk but not yet imported, or null. It points into plan.alarms, which
        // lives as long as the run.
        const DayAlarms* pending = nullptr;
        std::int64_t lastDay = -1;
        bool firstTick = true;
        std::vector<std::string> faults;
        std::vector<size_t> heldAtMidnight;
        Figures figures;
        const auto began = std::chrono::steady_clock::now();

        // The body moves s forward itself when a sleep comes, so the loop does not visit each run
        // second.
        for (std::int64_t s = 1; s < plan.runSeconds; ++s) {
            bool timeChanged = false;
            // Changes are matched by equality, so they must be in order and none may lie inside a
            // sleep. The loop also takes several that share one second.
            while (nextChange < plan.changes.size() && plan.changes[nextChange].at == s) {
                const ClockChange& c = plan.changes[nextChange++];
                if (c.sleep) {
                    // Suspend goes out at the old time, then the clock jumps, then the resume
                    // messages follow at the new one. The sleep from 21:41:10 to 23:12:40 moves s
                    // on by 5490 at once, with no tick between.
                    SendToBoth(clock, calendar, WM_POWERBROADCAST, PBT_APMSUSPEND);
                    s += c.seconds;
                    sim.SetNow(s * 1000 + 500, SystemTimeOf(plan.LocalAt(s)));
                    sim.DueNow(s * 1000 + 500);
                    SendToBoth(clock, calendar, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND);
                    SendToBoth(clock, calendar, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
                } else {
                    // Only noted here: WM_TIMECHANGE must wait until SetNow has put the new time
                    // in place, or a handler that reads the clock would find the old one.
                    timeChanged = true;
                }
            }
            local = plan.LocalAt(s);
            // A passed-over second does not move the simulated clock; the next ticked one sets it
            // to its own time and takes the timers due by then.
            if (quiet && !timeChanged && QuietSecond(plan, s, local))
                continue;
            const std::int64_t ms = s * 1000 + 500;
            sim.SetNow(ms, SystemTimeOf(local));
            if (timeChanged)
                SendToBoth(clock, calendar, WM_TIMECHANGE, 0);
            if (nextDrop < plan.dropAt.size() && plan.dropAt[nextDrop] == s) {
                ASSERT_TRUE(
                    harness::WriteTextFile(importFile, AlarmFileText(plan.alarms[nextDrop])));
                pending = &plan.alarms[nextDrop++];
            }
            // The local day counted from 1970, so a change of number is a midnight as the clock
            // shows it, whatever was done to the clock.
            const std::int64_t day = local / 86400;
            // lastDay moves only when timer 1 fires, so midnight stays true until that tick has
            // come. The -1 keeps the very first tick from counting as one.
            const bool midnight = lastDay >= 0 && day != lastDay;
            // Read before the timers fire, as the picture that today's mark must move away from.
            const std::string before = midnight ? CalendarPixels(calendar) : std::string();

            bool tick = false, scheduled = false;
            for (const SimTimer& t : sim.TakeDue(ms)) {
                // A handler fired earlier in this batch may have stopped this timer, and a stopped
                // timer must not fire.
                if (!sim.Running(t.id))
                    continue;
                // Timer 1 is held to the date tip and the calendar, timer 2 to the model's
                // scheduler rules.
                SimulatedSystem::Fire(t);
                tick = tick || t.id == 1;
                scheduled = scheduled || t.id == 2;
            }
            // Waits for the plugin's threads, so that their sounds and dialogs are counted in this
            // second and not in a later one.
            ASSERT_TRUE(sim.WaitForThreads(kThreadWaitMs, ReadAndCloseDialogs, &dialogs))
                << "a thread of the plugin still runs at " << Describe(local);

            std::vector<std::string> expected;
            if (tick && (firstTick || midnight))
                expected.push_back("date " + LongDate(local));
            if (scheduled) {
                for (std::string& line : model.Tick(local))
                    expected.push_back(std::move(line));
                // A file dropped at 00:00:30 waits for the scheduler tick at 00:01:00. Second 0 is
                // not quiet, so the short run ticks it too.
                if (pending != nullptr && CivilOf(local).second == 0) {
                    model.SetAlarms(*pending); // imported at this tick, in force after it
                    pending = nullptr;
                }
            }
            expected = InOrder(std::move(expected));
            std::vector<std::string> texts;
            // The swap empties the list for the next second, while the set of open windows stays.
            texts.swap(dialogs.texts);
            const std::vector<SoundCall> sounds = sim.TakeSounds();
            const std::vector<std::string> observed =
                Observed(sounds, std::move(texts), sim.TakeDateTips());
            // The run goes on after a mismatch and reports at the end; the limit of 40 keeps one
            // lasting error from flooding the output.
            if (observed != expected && faults.size() < 40)
                faults.push_back(Describe(local) + ": expected" + Joined(expected) + "\n  heard" +
                                 Joined(observed));
            figures.ticks += scheduled ? 1 : 0;
            for (const std::string& line : observed) {
                // The 8 skips "strikes ", so "strikes 7" adds 7. The figures count what was heard,
                // not what was expected.
                figures.strikes += line.rfind("strikes ", 0) == 0 ? std::atoi(line.c_str() + 8) : 0;
                figures.phrases += line.rfind("say ", 0) == 0 ? 1 : 0;
                figures.rings += line == "ring" ? 1 : 0;
                figures.dialogs += line.rfind("dialog ", 0) == 0 ? 1 : 0;
            }

            // Painting may come after the tick, so messages are pumped for up to five seconds
            // until the picture differs.
            if (tick && midnight) {
                // Today's mark moves: the calendar on the screen changes.
                if (!harness::PumpUntil([&] { return CalendarPixels(calendar) != before; }, 5000))
                    faults.push_back(Describe(local) + ": the calendar did not change");
                heldAtMidnight.push_back(frametest::Held(ledger));
                // The first midnight comes about two minutes into the run, so the second one
                // closes the first full day.
                if (heldAtMidnight.size() == 2)
                    figures.privateFirstDay = PrivateBytes();
            }
            if (tick) {
                firstTick = false;
                lastDay = day;
            }
        }
        figures.privateLastDay = PrivateBytes();
        const int threadsAtEnd = ProcessThreads();
        figures.realSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        figures.simulatedDays = static_cast<double>(plan.runSeconds) / 86400.0;

        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
        // Without a midnight there would be nothing to compare, and the loop below would pass
        // without checking.
        ASSERT_FALSE(heldAtMidnight.empty());
        // Each midnight is held against the first, not the one before, so a slow growth of one
        // object a day fails too. Holding fewer is allowed.
        for (size_t n = 1; n < heldAtMidnight.size(); ++n)
            EXPECT_LE(heldAtMidnight[n], heldAtMidnight[0])
                << "midnight " << n << ": " << frametest::Held(ledger);

        shell.Stop();
        EXPECT_TRUE(sim.WaitForThreads(kThreadWaitMs, nullptr, nullptr));
        // After the stop the ledger must list no live object, and each thread started must have
        // had its handle closed.
        EXPECT_TRUE(ledger.Live().empty()) << ledger.Live().size() << " objects left";
        EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
        // The system's own helpers (a thread-pool worker of the stop's writes) end some
        // seconds after their last work.
        harness::PumpUntil([&] { return ProcessThreads() <= threadsBefore; }, 30000);
        const int threadsAfter = ProcessThreads();
        EXPECT_EQ(threadsAfter, threadsBefore);
        std::printf("week: threads of the process %d before the start, %d after it, %d before the "
                    "stop, %d after it\n",
                    threadsBefore, threadsAtStart, threadsAtEnd, threadsAfter);

        std::printf("week: %.2f simulated days in %.1f s real: %.1f days per real minute\n"
                    "week: %d scheduler ticks, %d strikes, %d phrases, %d rings, %d dialogs\n"
                    "week: private memory %.1f MiB after the first day, %.1f MiB at the end\n",
                    figures.simulatedDays, figures.realSeconds,
                    figures.simulatedDays * 60.0 / figures.realSeconds, figures.ticks,
                    figures.strikes, figures.phrases, figures.rings, figures.dialogs,
                    figures.privateFirstDay / 1048576.0, figures.privateLastDay / 1048576.0);
    }
    DeleteFileA(importFile.c_str());
    FreeLibrary(module);
}

// The suite's short form: two days, the quiet seconds of each minute not ticked.
TEST(SimulatedWeek, TheYearsEndTheSetBackAndTheSleep) {
    // Days count from 0 on 29 December, so these are 31 December and 1 January.
    RunWeek(2, 3, true);
}

// The long run, scripts/week: skipped unless TW_WEEK_DAYS is set (to 7).
TEST(SimulatedWeek, SevenDays) {
    const char* days = std::getenv("TW_WEEK_DAYS");
    if (days == nullptr || *days == '\0')
        GTEST_SKIP() << "the long run: scripts/week";
    // Text that is no number reads as 0 and is raised to 1, which runs day 0 alone; 9 is cut to 7,
    // which runs days 0 to 6.
    RunWeek(0, std::clamp(std::atoi(days), 1, 7) - 1, false);
}

} // namespace
} // namespace weektest
