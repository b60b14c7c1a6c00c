// How the clock window is created in each placement mode (kKeyClockZOrder),
// and the request that docks it in the host's taskbar.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/clock_config.h"
#include "TorvaneSDK.h"

namespace tw {

// The clock window's user data, which tells our windows from others.
constexpr std::uint32_t kClockWindowTag = 0x49474541;

constexpr std::uint32_t kWsPopup = 0x80000000;
constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsClipSiblings = 0x04000000;
constexpr std::uint32_t kWsClipChildren = 0x02000000;
constexpr std::uint32_t kWsExTopmost = 0x08;
constexpr std::uint32_t kWsExToolWindow = 0x80;

enum class ParentWindow { None, Desktop, Taskbar };

struct WindowPlacement {
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    ParentWindow parent = ParentWindow::None;
    bool titled = false; // the plugin name as the title
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// Rows 0 to 2 of the placement table, shared by the clock and the calendar:
// on the desktop, a normal popup, a popup on top.
WindowPlacement DesktopOrPopupPlacement(std::int32_t zOrder, std::uint32_t layeredExStyle,
                                        std::uint32_t ghostBit, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height);

// The clock in its mode; in the taskbar (3) it starts visible at 0 x 0 and
// the host gives it its place.
WindowPlacement ClockPlacement(const ClockConfig& config, std::uint32_t layeredExStyle,
                               std::uint32_t ghostBit);

// A monitor as the system has it: its whole rectangle, and its work area
// (without the taskbar and other docked bars).
struct MonitorArea {
    HostRect monitor{};
    HostRect work{};
};

// A window that does not lie wholly on one monitor (a monitor was removed,
// the resolution shrank) is shown in the work area of the nearest monitor:
// the one it overlaps most, else the closest. It moves by the least amount;
// one larger than that area keeps its left or top edge on the area's. A
// window wholly on a monitor stays, over its taskbar too: the user put it
// there. The answer is the shift, or nothing when the window stays. A clock
// docked in the taskbar (mode 3) is the host's to place.
std::optional<HostPoint> ShiftIntoView(std::int32_t zOrder, const HostRect& window,
                                       const std::vector<MonitorArea>& monitors);

DockRequest MakeDockRequest(HostHandle clockWindow, HostHandle taskbarWindow,
                            const ClockConfig& config);

} // namespace tw
