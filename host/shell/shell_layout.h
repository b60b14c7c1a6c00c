// Where the taskbar's parts go: its rectangle on the screen, the dock and
// tray areas inside it, the docked windows and the tray icons. Plain
// geometry in the taskbar's client coordinates, no Win32.
#pragma once

#include <vector>

namespace shell {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

constexpr int kEdgeLeft = 0, kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 3;
constexpr int kMinThickness = 8, kMaxThickness = 400;

constexpr int kIconSize = 16;   // tray icons are drawn 16 x 16
constexpr int kTraySlot = 22;   // along the bar, per icon
constexpr int kTrayPadding = 4; // before the first and after the last icon
constexpr int kAreaGap = 4;     // between the dock area and the tray area
constexpr int kDockPadding = 2; // at the far end of the dock area

inline bool IsVertical(int edge) {
    return edge == kEdgeLeft || edge == kEdgeRight;
}

// The taskbar on a screen of width x height.
Box TaskbarBox(int screenWidth, int screenHeight, int edge, int thickness);

struct BarAreas {
    Box dock;
    Box tray;
};
// The tray sits at the right (bottom) end and grows with its icons; the
// dock area is the rest.
BarAreas SplitBar(int width, int height, bool vertical, int trayIcons);

// One window docked in the taskbar.
struct DockSlot {
    bool atFarEnd = false; // "Taskbar Position" 1: the right (bottom) end
    int priority = 0;
    unsigned serial = 0; // order of arrival
    int length = 0;      // along the bar
    int across = 0;      // across it
};
// Windows at each end are packed from that end, the highest priority
// nearest to it, equal priorities in their order of arrival; across the bar
// each is centred. Results are in the order of `slots`.
std::vector<Box> PlaceDockSlots(const Box& dock, bool vertical, const std::vector<DockSlot>& slots);

// The cell of the index-th tray icon, and the icon's place inside it.
Box TrayCell(const Box& tray, bool vertical, int index);
Box IconInCell(const Box& cell);

} // namespace shell
