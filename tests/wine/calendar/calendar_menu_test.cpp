// The calendar's context menu under the user's mouse: its items in each mode, and every
// command carried out, read back where it shows (the settings file, the host's date and time
// dialog, the month on the screen, the calendar gone).
#include <gtest/gtest.h>

#include <cstdlib>

#include "calendar_rig.h"
#include "real_input.h"

namespace caltest {
namespace {

constexpr UINT kDateTime = 0x0403;
constexpr UINT kStayVisible = 0x0405;
constexpr UINT kHideCalendar = 0x0408;
constexpr UINT kMonth = 0x0413; // plus the month's number

std::string MonthName(int month) {
    char name[64] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1 + month - 1, name, sizeof name);
    return name;
}

std::string Describe(const std::vector<MenuItemSeen>& items) {
    std::string text;
    for (const MenuItemSeen& item : items) {
        if (item.separator) {
            text += "----\n";
            continue;
        }
        char id[16];
        std::snprintf(id, sizeof id, "%04X ", item.id);
        text += id + item.text + (item.checked ? (item.radio ? " (o)" : " (v)") : "") +
                (item.isDefault ? " [default]" : "") + "\n";
    }
    return text;
}

// What the menu must hold: the stay item in the hover mode, the hide item in the hover and the
// click modes, the months with today's as default and the shown one with the radio mark.
std::string Expected(int show, bool stayVisible, int currentMonth, int displayedMonth) {
    std::vector<MenuItemSeen> items;
    if (show == 1)
        items.push_back({kStayVisible, "Оставаться видимым...", false, stayVisible, false, false});
    items.push_back({kDateTime, "Настроить дату и время"});
    items.push_back({0, "", true});
    for (int m = 1; m <= 12; ++m)
        items.push_back({kMonth + m, MonthName(m), false, m == displayedMonth, m == displayedMonth,
                         m == currentMonth});
    if (show == 1 || show == 2) {
        items.push_back({0, "", true});
        items.push_back({kHideCalendar, "Скрыть Календарь"});
    }
    return Describe(items);
}

// The values written to "Stay Visible", in order (the host writes switches in hex).
std::vector<bool> StayVisibleWrites(const std::string& log) {
    std::vector<bool> values;
    for (const auto& write : harness::LoggedWrites(log, "Tickwell")) {
        if (write.first == "Stay Visible")
            values.push_back(std::strtoul(write.second.c_str(), nullptr, 16) != 0);
    }
    return values;
}

int CurrentMonth() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wMonth;
}

TEST(CalendarMenu, HoldsTheItemsOfItsModeWithTodaysMonthBoldAndTheShownOneMarked) {
    ASSERT_EQ(MonthName(1), "январь");
    const struct {
        int show;
        bool stayVisible;
    } cases[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Show Build-in Calendar " + std::to_string(c.show));
        CalendarRun run(c.show, {"Calendar Lock Mode=1",
                                 std::string("Stay Visible=") + (c.stayVisible ? "1" : "0")});
        ASSERT_TRUE(run.StartBoth());
        if (c.show == 2) {
            // A single click on the clock brings it.
            const POINT clock = clocktest::Centre(run.ClockRect());
            harness::InputScript click;
            click.MoveTo(clock.x, clock.y).Press().Release();
            ASSERT_TRUE(clocktest::RunInput(click));
            ASSERT_GE(clocktest::MsUntil([&] { return Visible(run.Calendar()); }, 5000), 0);
        }
        ASSERT_TRUE(Visible(run.Calendar()));
        const auto items = PickFromCalendarMenu(MarginOf(run.CalendarRect()), 0);
        EXPECT_EQ(Describe(items), Expected(c.show, c.stayVisible, CurrentMonth(), CurrentMonth()));
        EXPECT_TRUE(Visible(run.Calendar()));
        clocktest::ParkCursor();
        run.Stop();
        EXPECT_TRUE(StayVisibleWrites(run.logPath).empty()) << "Esc chose nothing";
    }
}

TEST(CalendarMenu, AMonthItemShowsThatMonthAndTodaysBringsItBack) {
    CalendarRun run(3, {"Calendar Lock Mode=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    const POINT p = MarginOf(run.CalendarRect());
    const harness::ScreenPixels today = SettledPixels(calendar);
    const int current = CurrentMonth();
    const int other = current % 12 + 1;

    PickFromCalendarMenu(p, kMonth + other);
    EXPECT_TRUE(
        harness::PumpUntil([&] { return SettledPixels(calendar).pixels != today.pixels; }, 3000))
        << "the month did not change on the screen";
    const auto items = PickFromCalendarMenu(p, kMonth + current);
    EXPECT_EQ(Describe(items), Expected(3, false, current, other)) << "the shown month unmarked";
    EXPECT_TRUE(
        harness::PumpUntil([&] { return SettledPixels(calendar).pixels == today.pixels; }, 3000))
        << "not back at today's month";
}

TEST(CalendarMenu, StayVisibleIsTurnedOffWrittenAndTheCalendarThenHidesAwayFromBoth) {
    CalendarRun run(1, {"Calendar Lock Mode=1", "Stay Visible=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_TRUE(Visible(calendar));
    const POINT p = MarginOf(run.CalendarRect());

    PickFromCalendarMenu(p, kStayVisible);
    EXPECT_EQ(StayVisibleWrites(run.logPath), std::vector<bool>{false});
    clocktest::ParkCursor();
    EXPECT_GE(clocktest::MsUntil([&] { return !Visible(calendar); }, 3000), 0)
        << "still shown away from the clock";

    // Over the clock it comes back, and the item is now without its mark; once more turns it on.
    const POINT overClock = clocktest::Centre(run.ClockRect());
    // The pointer comes to rest over it as a hand brings it, a pixel at a time at the end: on a
    // busy display a single jump is sometimes seen late or not at all.
    bool back = false;
    for (int step = 0; step < 3 && !back; ++step) {
        ASSERT_TRUE(harness::MoveCursorTo(overClock.x + step, overClock.y));
        back = clocktest::MsUntil([&] { return Visible(calendar); }, 3000) >= 0;
    }
    ASSERT_TRUE(back) << "not shown again over the clock";
    const auto items = PickFromCalendarMenu(MarginOf(run.CalendarRect()), kStayVisible);
    ASSERT_FALSE(items.empty());
    EXPECT_FALSE(items.front().checked);
    clocktest::ParkCursor();
    harness::PumpFor(1500); // a tick with the cursor over neither
    EXPECT_TRUE(Visible(calendar));
    EXPECT_EQ(StayVisibleWrites(run.logPath), (std::vector<bool>{false, true}));
    run.Stop();
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "Stay Visible"), true);
}

TEST(CalendarMenu, DateAndTimeAsksTheHostWhoseDialogTheUserCancels) {
    CalendarRun run(3, {"Calendar Lock Mode=1"});
    ASSERT_TRUE(run.StartBoth());
    harness::DialogWatcher watcher({harness::PressText("Отмена")});
    PickFromCalendarMenu(MarginOf(run.CalendarRect()), kDateTime);
    const auto seen = watcher.WaitFor(1, 5000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Дата и время");
    EXPECT_NE(seen[0].Find(IDOK), nullptr);
    const std::string log = harness::ReadFileBytes(run.logPath).value_or("");
    EXPECT_NE(log.find("host HOST_DATE_TIME buffer="), std::string::npos);
    EXPECT_NE(log.find("host date and time dialog -> cancelled by the user"), std::string::npos);
    EXPECT_TRUE(Visible(run.Calendar()));
}

TEST(CalendarMenu, HideCalendarHidesItUntilTheMouseNextComesOverTheClock) {
    // "Stay Visible": no tick hides it, only the command (which also turns it off).
    CalendarRun run(1, {"Calendar Lock Mode=1", "Stay Visible=1"});
    ASSERT_TRUE(run.StartBoth());
    HWND calendar = run.Calendar();
    ASSERT_TRUE(Visible(calendar));
    const POINT overClock = clocktest::Centre(run.ClockRect());

    PickFromCalendarMenu(MarginOf(run.CalendarRect()), kHideCalendar);
    EXPECT_GE(clocktest::MsUntil([&] { return !Visible(calendar); }, 5000), 0) << "not hidden";
    harness::PumpFor(1200);
    EXPECT_FALSE(Visible(calendar));
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "Stay Visible"), true)
        << "hiding is in memory only";
    ASSERT_TRUE(harness::MoveCursorTo(overClock.x, overClock.y));
    EXPECT_GE(clocktest::MsUntil([&] { return Visible(calendar); }, 5000), 0) << "not back";
}

} // namespace
} // namespace caltest
