// The skin: one host picture per slot, the size maxima the face and the
// calendar geometry start from, and the state of the smart skin search.
#pragma once

#include <cstdint>
#include <string>

#include "TorvaneSDK.h"

namespace tw {

struct SkinSet {
    // The three ten-picture arrays.
    HostPicture digit[10]{};      // kKeyNumberSkin[0], kKeyNumberSkin[1]..kKeyNumberSkin[9]
    HostPicture second[10]{};     // kKeySecondSkin[0]..kKeySecondSkin[9]
    HostPicture decorative[10]{}; // kKeyDecorativeSkin[0]..kKeyDecorativeSkin[9]

    HostPicture noNumber{};  // kKeyNoNumberSkin
    HostPicture dots{};      // kKeyDotsSkin
    HostPicture noDots{};    // kKeyNoDotsSkin
    HostPicture comma{};     // kKeyCommaSkin
    HostPicture am{};        // kKeyAMSkin
    HostPicture pm{};        // kKeyPMSkin
    HostPicture h24{};       // kKey24HSkin
    HostPicture leftSide{};  // kKeyLeftSideSkin
    HostPicture rightSide{}; // kKeyRightSideSkin

    HostPicture main{};        // kKeyMainSkin
    HostPicture mainCopy{};    // a second, independent load of the same file
    HostPicture glass{};       // kKeyGlassSkin
    HostPicture kerning{};     // kKeyKerningSkin, a three-part skin
    HostPicture kerningCopy{}; // its stretch work copy
    HostPicture taskbar{};     // kKeyTaskbarSkin or the borrowed name
    HostPicture taskbarCopy{};
    HostPicture chimeIcon{};            // kKeyChimeIcon
    HostPicture alarmIcon{};            // kKeyAlarmIcon
    HostPicture weekBackground{};       // kKey7DaysBackground
    HostPicture weekSkin{};             // kKey7DaysSkin
    HostPicture todayBackground{};      // kKeyTodayBackground
    HostPicture todayGlass{};           // kKeyTodayGlass
    HostPicture dayIcon{};              // kKeyDayIcon
    HostPicture nightIcon{};            // kKeyNightIcon
    HostPicture calendarBackground{};   // kKeyCalendarBackground
    HostPicture calendarCopy{};         // a second, independent load of the same file
    HostPicture calendarGlass{};        // kKeyCalendarGlass
    HostPicture currentDayBackground{}; // kKeyCurrentDayBackground
    HostPicture currentDayGlass{};      // kKeyCurrentDayGlass

    // Size maxima over the loaded pictures (0 when none is loaded).
    std::int32_t digitWidth = 0;
    std::int32_t digitHeight = 0;
    std::int32_t secondWidth = 0;
    std::int32_t secondHeight = 0;
    std::int32_t separatorWidth = 0;
    std::int32_t markerWidth = 0;
    std::int32_t decorativeWidth = 0;
    std::int32_t decorativeHeight = 0;
    std::int32_t weekWidth = 0;
    std::int32_t weekHeight = 0;
    std::int32_t dayNightWidth = 0;
    std::int32_t dayNightHeight = 0;
    std::int32_t calendarWidth = 0;
    std::int32_t calendarHeight = 0;

    // Smart search: the template cut at its last "0".
    std::string smartPrefix;
    std::string smartSuffix;
    std::int32_t decorativeLast = 0; // highest decorative frame whose own file was found
};

// A slot counts as loaded when the host set its colour bitmap.
inline bool IsLoaded(const HostPicture& picture) {
    return picture.bitmap != nullptr;
}

} // namespace tw
