// The clock's menu by the user's right click in every lock mode and placement mode, the tray
// icon's presses, and "Произнести время..." with and without speech under way and with an alarm
// ringing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menu_rig.h"
#include "real_input.h"

namespace menutest {
namespace {

constexpr UINT kMsgTrayIcon = WM_USER + 6;

bool ClickThrough(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
}

bool TrayIconShown(harness::PluginShell& run, UINT id) {
    RECT cell;
    return shell::TrayIconRect(run.Shell(), run.Clock(), id, &cell);
}

const char* kLockNames[] = {"unlocked", "locked", "hidden on hover", "ghost"};
const char* kPlacementNames[] = {"desktop", "popup", "on top", "taskbar"};

// Hover hiding and the ghost lock give the mouse to the clock only while Shift is held (outside
// the taskbar, where the loader turns the ghost into the plain lock and nothing hides): the
// user holds it for the right click in both, as in every lock mode the menu then opens, and an
// item chosen in it is carried out.
TEST(ClockMenuModes, ARightClickOpensTheMenuInEveryLockAndPlacementMode) {
    for (int placement = 0; placement <= 3; ++placement) {
        for (int lock = 0; lock <= 3; ++lock) {
            SCOPED_TRACE(std::string(kPlacementNames[placement]) + ", " + kLockNames[lock]);
            const bool shift = lock >= 2;
            clocktest::ClockRun run(placement, lock, {"Play Chimes=0", "Tray Icon=1"});
            HWND clock = run.StartClock();
            ASSERT_NE(clock, nullptr);
            const POINT over = clocktest::Centre(run.ClockRect());
            if (shift) {
                clocktest::KeyboardToTheShell(run.Shell());
                harness::InputScript hold;
                hold.ShiftDown().MoveTo(over.x, over.y, 4);
                ASSERT_TRUE(clocktest::RunInput(hold));
                EXPECT_GE(clocktest::MsUntil([&] { return !ClickThrough(clock); }, 5000), 0)
                    << "the ghost clock did not take the mouse with Shift held";
            }
            MenuHand hand({"Сигнал звучит...", "Каждый час"});
            EXPECT_TRUE(RightClickClock(run, hand));
            EXPECT_TRUE(hand.Succeeded()) << hand.Failure();
            EXPECT_TRUE(harness::PumpUntil(
                [&] { return StoredValue(run.configPath, "Play Chimes") == "1"; }, 3000))
                << "the chosen item was not carried out";
            if (shift) {
                harness::InputScript release;
                release.ShiftUp();
                ASSERT_TRUE(clocktest::RunInput(release));
            }
            clocktest::ParkCursor();
            run.Stop();
        }
    }
}

// `menuOpen` goes with the menu: the unlocked clock still follows a drag afterwards.
TEST(ClockMenuModes, AfterADismissedMenuAnUnlockedClockIsStillDragged) {
    for (int placement : {0, 1, 2}) {
        SCOPED_TRACE(kPlacementNames[placement]);
        clocktest::ClockRun run(placement, 0);
        ASSERT_NE(run.StartClock(), nullptr);
        MenuHand hand({});
        ASSERT_TRUE(RightClickClock(run, hand));
        EXPECT_TRUE(hand.Succeeded()) << hand.Failure();
        harness::PumpFor(GetDoubleClickTime() + 100);
        const RECT before = run.ClockRect();
        const POINT from = clocktest::Centre(before);
        harness::InputScript drag;
        drag.MoveTo(from.x, from.y).Press().MoveTo(from.x + 60, from.y + 40, 6).Release();
        ASSERT_TRUE(clocktest::RunInput(drag));
        const RECT after = run.ClockRect();
        EXPECT_EQ(after.left, before.left + 60);
        EXPECT_EQ(after.top, before.top + 40);
        clocktest::ParkCursor();
        run.Stop();
    }
}

// The default skin's clock, unlocked, with its menu open beside the pointer. With
// TW_MENU_SCREENSHOT naming a file, the screen is written there as a BMP while the menu shows;
// docs/images/menu-unlocked-clock.png is made from it (docs/user-guide.md says how).
TEST(ClockMenuModes, TheMenuOfAnUnlockedClockOpensAtThePointer) {
    harness::PluginRun run(harness::DefaultSkinConfig(VoiceLines(
        {"Clock Z-Order=1", "Lock Mode=0", "XPos=380", "YPos=160", harness::kNoCalendar})));
    clocktest::ParkCursor();
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(harness::PumpUntil([&] { return run.Clock() != nullptr; }, 5000));
    harness::PumpFor(1500);
    const POINT at = clocktest::Centre(run.ClockRect());
    RECT menuRect{};
    MenuHand hand({}, [&] {
        HWND menu = FindWindowA("#32768", nullptr);
        GetWindowRect(menu, &menuRect);
        Sleep(300);
        if (const char* path = std::getenv("TW_MENU_SCREENSHOT")) {
            const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN),
                                 GetSystemMetrics(SM_CYSCREEN)};
            harness::SaveBmp(harness::ReadScreen(screen), path);
        }
    });
    harness::InputScript click;
    click.MoveTo(at.x, at.y).RightClick();
    ASSERT_TRUE(clocktest::RunInput(click));
    ASSERT_TRUE(harness::PumpUntil([&] { return hand.Done(); }, 15000));
    ASSERT_TRUE(hand.Succeeded()) << hand.Failure();
    // Its corner at the pointer (the system may shift it to fit the screen).
    EXPECT_LE(std::abs(menuRect.left - at.x), 2);
    EXPECT_LE(std::abs(menuRect.top - at.y), 2);
    clocktest::ParkCursor();
}

// The tray icon's left press asks for the time, and a second press while the voice speaks stops
// it before the phrase is through.
TEST(TrayIconPresses, ALeftPressSpeaksAndASecondOneWhileSpeakingStopsIt) {
    MenuRun run;
    ASSERT_NE(run.StartClock(), nullptr);
    harness::PumpFor(1500); // the first tick ends the start's quiet
    RECT cell{};
    ASSERT_TRUE(shell::TrayIconRect(run.Shell(), run.Clock(), kClockTrayId, &cell));
    const POINT at = clocktest::Centre(cell);
    const auto press = [&] {
        harness::InputScript click;
        click.stepMs = 40;
        click.MoveTo(at.x, at.y).Press().Release();
        return clocktest::RunInput(click);
    };
    harness::ClearCaptures();
    ASSERT_TRUE(press());
    ASSERT_TRUE(harness::WaitCapturesSettled(3, 30000, 1000)) << "nothing was said";
    const size_t whole = harness::ListCaptures().size();
    EXPECT_GE(whole, 3u);

    harness::ClearCaptures();
    ASSERT_TRUE(press());
    ASSERT_TRUE(harness::PumpUntil([] { return !harness::ListCaptures().empty(); }, 30000));
    ASSERT_TRUE(press());
    harness::PumpFor(200);
    const size_t begun = harness::ListCaptures().size();
    ASSERT_TRUE(harness::WaitCapturesSettled(1, 30000, 1000));
    EXPECT_LE(harness::ListCaptures().size(), begun + 1);
    clocktest::ParkCursor();
}

// Without a voice the press does nothing; the release takes the bell of a ringing alarm that has
// no message away, while the alarm goes on ringing.
TEST(TrayIconPresses, TheReleaseTakesAwayTheBellOfARingingAlarmWithoutMessage) {
    const std::string minute = ThisMinute();
    // "AlarmPlaying": the stop before rang, so this minute is not kept quiet.
    clocktest::ClockRun run(1, 1,
                            {"Voice Language=1", "LangCache=1", "Tray Icon=1", "Play Chimes=0",
                             "Say Time=0", "Alarm 0 Time (24H Format)=" + minute,
                             "Message 0=", "Play Alarm 0=1", "AlarmPlaying=1"});
    ASSERT_NE(run.StartClock(), nullptr);
    ASSERT_TRUE(harness::PumpUntil([&] { return TrayIconShown(run, kBellTrayId); }, 5000))
        << "no ring";
    RECT cell{};
    ASSERT_TRUE(shell::TrayIconRect(run.Shell(), run.Clock(), kClockTrayId, &cell));
    const POINT at = clocktest::Centre(cell);
    harness::InputScript down;
    down.MoveTo(at.x, at.y).Press();
    ASSERT_TRUE(clocktest::RunInput(down));
    harness::PumpFor(300);
    EXPECT_TRUE(TrayIconShown(run, kBellTrayId)) << "gone on the press";
    harness::InputScript up;
    up.Release();
    ASSERT_TRUE(clocktest::RunInput(up));
    EXPECT_TRUE(harness::PumpUntil([&] { return !TrayIconShown(run, kBellTrayId); }, 3000))
        << "the bell stayed after the release";
    clocktest::ParkCursor();
}

// Chosen while nothing rings, the item says the time; chosen while the voice speaks, it stops it.
TEST(SayTheTimeItem, SpeaksWhenNothingRingsAndStopsSpeechUnderWay) {
    MenuRun run;
    HWND clock = run.StartClock();
    ASSERT_NE(clock, nullptr);
    harness::PumpFor(1500);
    harness::ClearCaptures();
    ASSERT_TRUE(Choose(run, {"Произнести время..."}));
    ASSERT_TRUE(harness::WaitCapturesSettled(3, 30000, 1000)) << "nothing was said";
    EXPECT_GE(harness::ListCaptures().size(), 3u);

    // The voice starts (the tray icon's press) while the menu is open; the item is clicked as
    // soon as it sounds.
    harness::ClearCaptures();
    MenuHand hand({"Произнести время..."}, [&] {
        PostMessageA(clock, kMsgTrayIcon, kClockTrayId, WM_LBUTTONDOWN);
        for (int i = 0; i < 3000 && harness::ListCaptures().empty(); ++i)
            Sleep(5);
    });
    ASSERT_TRUE(RightClickClock(run, hand));
    ASSERT_TRUE(hand.Succeeded()) << hand.Failure();
    const size_t begun = harness::ListCaptures().size();
    ASSERT_GE(begun, 1u) << "the voice did not start";
    ASSERT_TRUE(harness::WaitCapturesSettled(1, 30000, 1000));
    EXPECT_LE(harness::ListCaptures().size(), begun + 1);
}

// A command on an alarm given while an alarm rings only silences the ring: the alarm switched
// from the menu stays as it was.
TEST(AlarmItemsWhileRinging, OnlySilenceTheRing) {
    const std::string minute = ThisMinute();
    MenuRun run({"Alarm 0 Time (24H Format)=" + minute, "Message 0=", "Play Alarm 0=1",
                 "Alarm 3 Time (24H Format)=23:15", "Message 3=", "Play Alarm 3=0",
                 "AlarmPlaying=1"});
    ASSERT_NE(run.StartClock(), nullptr);
    ASSERT_TRUE(harness::PumpUntil([&] { return TrayIconShown(run, kBellTrayId); }, 5000))
        << "no ring";
    ASSERT_TRUE(Choose(run, {"Будильник в 23:15"}));
    EXPECT_TRUE(harness::PumpUntil([&] { return !TrayIconShown(run, kBellTrayId); }, 3000))
        << "still ringing";
    harness::PumpFor(500);
    EXPECT_EQ(harness::ReadSwitch(run.configPath, "Play Alarm 3"), false) << "switched on";
}

} // namespace
} // namespace menutest
