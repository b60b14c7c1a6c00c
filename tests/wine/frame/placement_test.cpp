// The clock window in each placement mode, as created and as it stands once
// the start has returned.
#include <gtest/gtest.h>

#include "plugin_shell.h"
#include "import_ledger.h"

namespace frametest {
namespace {

using namespace harness;

// What the clock window's user data must hold once the start has returned.
constexpr DWORD kTag = 0x49474541;
// The face's picture; low enough for the shell's taskbar of 30 pixels.
constexpr int kFaceWidth = 150;
constexpr int kFaceHeight = 30;

// One row of the table: the first three fields are settings written to the configuration, the
// others what the window must then look like.
struct Placement {
    int zOrder;
    int lockMode;
    int transparency;
    DWORD exStyle; // as created, without WS_EX_LAYERED, which the host's LayeredStyle gives
    bool layered;
    DWORD style;
    int alpha; // constant alpha, -1 for none
};

// GoogleTest finds this by the argument's type and prints it in a failure, in place of the raw
// bytes of the struct.
void PrintTo(const Placement& p, std::ostream* out) {
    *out << "mode " << p.zOrder << " lock " << p.lockMode << " transparency " << p.transparency;
}

class ClockPlacement : public testing::TestWithParam<Placement> {};

// Runs one row from start to stop. The creation arguments come from the ledger and the later state
// from the window itself, because the host and the start may change the window in between.
TEST_P(ClockPlacement, FollowsThePlacementTable) {
    const Placement& c = GetParam();
    // The ledger needs the module before the plugin is started. This reference also keeps it
    // mapped after the run has ended, until the FreeLibrary at the end.
    HMODULE module = LoadLibraryA(TickwellPath().c_str());
    ASSERT_NE(module, nullptr);
    {
        // The inner block makes the run, the picture folder and the ledger go, in that order,
        // while the module is still loaded.
        ImportLedger ledger(module);
        harness::TempDir pictures;
        const std::string face = pictures.File("face.bmp");
        ASSERT_TRUE(WritePicture(face, kFaceWidth, kFaceHeight, RGB(40, 90, 160)));
        std::vector<std::string> lines = PictureFaceLines(face);
        // Every element has to be a std::string, or the type of the braced list couldn't be
        // deduced; hence the wrapped literals.
        for (const std::string& line : {
                 "Clock Z-Order=" + std::to_string(c.zOrder),
                 std::string("XPos=150"),
                 std::string("YPos=100"),
                 "Lock Mode=" + std::to_string(c.lockMode),
                 "Transparency=" + std::to_string(c.transparency),
                 std::string("Tray Icon=3"),
                 std::string("Taskbar Position=0"),
                 std::string("Taskbar Priority=7"),
                 std::string(kNoCalendar),
             })
            lines.push_back(line);
        PluginRun run(TickwellSection(lines));
        ASSERT_NE(run.Shell(), nullptr);
        ASSERT_TRUE(run.Start());
        HWND desktop = shell::DesktopWindow(run.Shell());
        HWND taskbar = shell::TaskbarWindow(run.Shell());

        // As created.
        auto created = ledger.Windows();
        // Exactly one: the plugin may not create a helper window through its imports during the
        // start.
        ASSERT_EQ(created.size(), 1u);
        const WindowCreation& w = created[0];
        HWND clock = w.window;
        ASSERT_NE(clock, nullptr);
        EXPECT_EQ(w.className, "Tickwell");
        // The layered bit is compared on its own line below, as the table keeps it in a separate
        // column.
        EXPECT_EQ(w.exStyle & ~WS_EX_LAYERED, c.exStyle);
        EXPECT_EQ((w.exStyle & WS_EX_LAYERED) != 0, c.layered);
        EXPECT_EQ(w.style, c.style);
        EXPECT_EQ(w.instance, module);
        // A docked clock is created empty, with the taskbar as its parent; its size comes later
        // from the dock request.
        if (c.zOrder == 3) {
            EXPECT_EQ(w.parent, taskbar);
            EXPECT_TRUE(w.titled);
            EXPECT_EQ(w.title, "Tickwell");
            EXPECT_EQ(w.x, 0);
            EXPECT_EQ(w.y, 0);
            EXPECT_EQ(w.width, 0);
            EXPECT_EQ(w.height, 0);
        } else {
            // Only mode 0 has a parent. The popups of modes 1 and 2 are created at the configured
            // position with the size of the picture.
            EXPECT_EQ(w.parent, c.zOrder == 0 ? desktop : nullptr);
            EXPECT_FALSE(w.titled);
            EXPECT_EQ(w.x, 150);
            EXPECT_EQ(w.y, 100);
            EXPECT_EQ(w.width, kFaceWidth);
            EXPECT_EQ(w.height, kFaceHeight);
        }

        // As it stands.
        EXPECT_TRUE(IsWindowVisible(clock));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(clock, GWL_USERDATA)), kTag);
        EXPECT_EQ((GetWindowLongA(clock, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.zOrder == 2);
        BYTE alpha = 0;
        DWORD flags = 0;
        COLORREF key = 0;
        // The call fails for a window without layered attributes, so where no alpha is expected
        // either a failure or a missing LWA_ALPHA will do.
        if (c.alpha >= 0) {
            ASSERT_TRUE(GetLayeredWindowAttributes(clock, &key, &alpha, &flags));
            EXPECT_EQ(alpha, c.alpha);
            EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
        } else {
            EXPECT_FALSE(GetLayeredWindowAttributes(clock, &key, &alpha, &flags) &&
                         (flags & LWA_ALPHA) != 0);
        }
        tw::HostPluginRecord* record = shell::GetPluginRecord(run.Shell());
        EXPECT_EQ(record->window, clock);
        EXPECT_EQ((record->flags & tw::kPluginOnTopFlag) != 0, c.zOrder == 2);

        RECT r{};
        GetWindowRect(clock, &r);
        const shell::ShellCounters& counters = shell::GetCounters(run.Shell());
        if (c.zOrder == 3) {
            EXPECT_EQ(GetParent(clock), taskbar);
            // An assertion, because the fields of `lastDock` mean nothing unless a request was
            // made.
            ASSERT_EQ(counters.dockRequests, 1);
            const tw::DockRequest& dock = counters.lastDock;
            EXPECT_EQ(dock.window, clock);
            EXPECT_EQ(dock.taskbarWindow, taskbar);
            EXPECT_EQ(dock.rect.left, 0);
            EXPECT_EQ(dock.rect.top, 0);
            // The request carries a size as a rectangle at the origin: right is the width, bottom
            // the height.
            EXPECT_EQ(dock.rect.right, kFaceWidth);
            EXPECT_EQ(dock.rect.bottom, 30); // the shell's taskbar thickness
            EXPECT_EQ(dock.atEnd, 0);
            EXPECT_EQ(dock.reserved1c, 0);
            EXPECT_EQ(dock.reserved20, -1);
            // The setting "Taskbar Priority=7" arrives multiplied by ten.
            EXPECT_EQ(dock.priority, 70);
            // Placed by the host inside its dock area.
            RECT area = shell::DockArea(run.Shell());
            EXPECT_EQ(r.right - r.left, kFaceWidth);
            EXPECT_EQ(r.bottom - r.top, 30);
            EXPECT_GE(r.left, area.left);
            EXPECT_LE(r.right, area.right);
            EXPECT_GE(r.top, area.top);
            EXPECT_LE(r.bottom, area.bottom);
        } else {
            EXPECT_EQ(counters.dockRequests, 0);
            EXPECT_EQ(GetParent(clock), c.zOrder == 0 ? desktop : nullptr);
            // A child's position counts from the client area of its parent, while GetWindowRect
            // gives screen coordinates. With the desktop's client area at (10, 20), the clock
            // would stand at (160, 120). Popups keep the origin (0, 0).
            POINT origin{0, 0};
            if (c.zOrder == 0)
                ClientToScreen(desktop, &origin);
            EXPECT_EQ(r.left, origin.x + 150);
            EXPECT_EQ(r.top, origin.y + 100);
            EXPECT_EQ(r.right - r.left, kFaceWidth);
            EXPECT_EQ(r.bottom - r.top, kFaceHeight);
        }

        // "Tray Icon" 3: the icon resource ICON3 at 16 x 16.
        auto images = ledger.Images();
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].name, "ICON3");
        EXPECT_EQ(images[0].type, static_cast<UINT>(IMAGE_ICON));
        EXPECT_EQ(images[0].width, 16);
        EXPECT_EQ(images[0].height, 16);
        EXPECT_NE(images[0].result, nullptr);
        EXPECT_EQ(counters.trayIcons, 1);

        // Stopped by hand and not by the destructor, so that the ledger can still be asked. An
        // empty list means that whatever it recorded has been released.
        run.Stop();
        EXPECT_EQ(ledger.Live(), std::vector<std::string>{});
        EXPECT_TRUE(run.boxes.Seen().empty());
    }
    FreeLibrary(module);
}

// Lock mode 3 adds 0x20 (WS_EX_TRANSPARENT) to popups and changes nothing on the desktop. Mode 2
// differs from mode 1 by 0x08 (WS_EX_TOPMOST), and the docked style from the desktop one by
// 0x10000000 (WS_VISIBLE).
INSTANTIATE_TEST_SUITE_P(Modes, ClockPlacement,
                         testing::Values(
                             // On the desktop: a child, never layered, no click-through.
                             Placement{0, 1, 0, 0, false, 0x46000000, -1},
                             Placement{0, 3, 0, 0, false, 0x46000000, -1},
                             // Popups; "Transparency" 0 still gives a layered window of alpha 252.
                             Placement{1, 1, 0, 0x80, true, 0x80000000, 252},
                             Placement{1, 3, 90, 0x80 | 0x20, true, 0x80000000, 22},
                             Placement{2, 1, 0, 0x88, true, 0x80000000, 252},
                             Placement{2, 3, 0, 0x88 | 0x20, true, 0x80000000, 252},
                             // In the taskbar: created visible at 0 x 0, placed by the host.
                             Placement{3, 1, 0, 0, false, 0x56000000, -1}));

} // namespace
} // namespace frametest
