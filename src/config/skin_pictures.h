// Loading single pictures of the skin set, and visiting them all.
#pragma once

#include "base/fixed_text.h"
#include "config/picture_port.h"
#include "config/skin_set.h"

namespace tw {

// Size of the host-allocated name block of a three-part skin: room for the
// longest name a setting holds and its terminator.
constexpr int kSkinNameBlockSize = kFixedTextSize;

// A plain picture: the record zeroed, the name and mode 2 set, loaded. The
// name is needed only during the call, so the record doesn't keep it.
void LoadPicture(PicturePort& pictures, HostPicture& picture, const char* name);

// A three-part skin and its stretch work copy. The name goes into a block
// from the host's allocator that stays with the picture until it is freed.
// The work copy is the loaded record with no name and the stretch-copy mark:
// its handles belong to the picture it was copied from.
void LoadSkinPicture(PicturePort& pictures, HostPicture& picture, HostPicture& workCopy,
                     const char* name);

// Every slot in the stop's order: element i of the three arrays for i = 0
// to 9, then the single pictures.
template <typename Visit>
void ForEachSkinPicture(SkinSet& s, Visit&& visit) {
    for (int i = 0; i < 10; ++i) {
        visit(s.digit[i]);
        visit(s.second[i]);
        visit(s.decorative[i]);
    }
    HostPicture* singles[] = {
        &s.noNumber,
        &s.dots,
        &s.noDots,
        &s.comma,
        &s.am,
        &s.pm,
        &s.h24,
        &s.leftSide,
        &s.rightSide,
        &s.main,
        &s.mainCopy,
        &s.glass,
        &s.kerning,
        &s.kerningCopy,
        &s.taskbar,
        &s.taskbarCopy,
        &s.chimeIcon,
        &s.alarmIcon,
        &s.weekBackground,
        &s.weekSkin,
        &s.todayBackground,
        &s.todayGlass,
        &s.dayIcon,
        &s.nightIcon,
        &s.calendarBackground,
        &s.calendarCopy,
        &s.calendarGlass,
        &s.currentDayBackground,
        &s.currentDayGlass,
    };
    for (HostPicture* p : singles)
        visit(*p);
}

} // namespace tw
