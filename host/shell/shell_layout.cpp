/*
 * Turns the taskbar's edge, thickness and contents into rectangles by plain arithmetic, with no
 * state kept between calls. TaskbarBox works in screen coordinates, while the rest works inside
 * the bar. SplitBar divides the bar first, its dock box then feeds PlaceDockSlots, and its tray
 * box feeds TrayCell, whose result goes to IconInCell. Vertical bars use the same sums with the
 * axes exchanged, so a change along the bar has to hold for both forms.
 */
#include "shell_layout.h"

#include <algorithm>
#include <numeric>

namespace shell {

Box TaskbarBox(int screenWidth, int screenHeight, int edge, int thickness) {
    switch (edge) {
        case kEdgeLeft: return {0, 0, thickness, screenHeight};
        case kEdgeTop: return {0, 0, screenWidth, thickness};
        case kEdgeRight: return {screenWidth - thickness, 0, screenWidth, screenHeight};
        default: return {0, screenHeight - thickness, screenWidth, screenHeight};
    }
}

BarAreas SplitBar(int width, int height, bool vertical, int trayIcons) {
    const int length = vertical ? height : width;
    // With three icons on a bar 800 long: 8 + 66 = 74 for the tray, which starts at 726, and the
    // dock ends at 722. Without icons the tray still keeps its 8 of padding.
    const int trayLength = std::min(length, 2 * kTrayPadding + std::max(trayIcons, 0) * kTraySlot);
    const int trayStart = length - trayLength;
    const int dockEnd = std::max(0, trayStart - kAreaGap);
    BarAreas areas;
    if (vertical) {
        areas.tray = {0, trayStart, width, height};
        // The minimum keeps the dock from starting after its end when the tray leaves no room.
        areas.dock = {0, std::min(kDockPadding, dockEnd), width, dockEnd};
    } else {
        areas.tray = {trayStart, 0, width, height};
        areas.dock = {std::min(kDockPadding, dockEnd), 0, dockEnd, height};
    }
    return areas;
}

std::vector<Box> PlaceDockSlots(const Box& dock, bool vertical,
                                const std::vector<DockSlot>& slots) {
    // Indices are sorted, not the slots, so that each box can be stored at its slot's own place.
    std::vector<size_t> order(slots.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (slots[a].priority != slots[b].priority) {
            return slots[a].priority > slots[b].priority;
        }
        return slots[a].serial < slots[b].serial;
    });
    const int start = vertical ? dock.top : dock.left;
    const int end = vertical ? dock.bottom : dock.right;
    const int acrossStart = vertical ? dock.left : dock.top;
    const int thickness = vertical ? dock.Width() : dock.Height();
    int nearPos = start;
    int farPos = end;
    std::vector<Box> boxes(slots.size());
    for (size_t i : order) {
        const DockSlot& slot = slots[i];
        int from = 0;
        if (slot.atFarEnd) {
            farPos -= slot.length;
            from = farPos;
        } else {
            from = nearPos;
            nearPos += slot.length;
        }
        // A window 24 across in a bar 30 thick starts 3 in; one thicker than the bar sticks out on
        // both sides.
        const int across = acrossStart + (thickness - slot.across) / 2;
        boxes[i] = vertical ? Box{across, from, across + slot.across, from + slot.length}
                            : Box{from, across, from + slot.length, across + slot.across};
    }
    return boxes;
}

Box TrayCell(const Box& tray, bool vertical, int index) {
    // The index counts from 0: with the tray at 726, index 2 gives 726 + 4 + 44 = 774.
    const int from = (vertical ? tray.top : tray.left) + kTrayPadding + index * kTraySlot;
    return vertical ? Box{tray.left, from, tray.right, from + kTraySlot}
                    : Box{from, tray.top, from + kTraySlot, tray.bottom};
}

Box IconInCell(const Box& cell) {
    const int x = cell.left + (cell.Width() - kIconSize) / 2;
    const int y = cell.top + (cell.Height() - kIconSize) / 2;
    return {x, y, x + kIconSize, y + kIconSize};
}

} // namespace shell
