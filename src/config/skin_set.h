// The skin: one host picture per slot, the size maxima the face and the
// calendar geometry start from, and the state of the smart skin search.
#pragma once

#include <cstdint>
#include <string>

#include "TorvaneSDK.h"

namespace tw {

struct SkinSet {
    // The three ten-picture arrays.
    HostPicture digit[10]{};      // "Number 0 Skin", "Number 1 Skin*".."Number 9 Skin*"
    HostPicture second[10]{};     // "Second 0 Skin*".."Second 9 Skin*"
    HostPicture decorative[10]{}; // "Decorative 0 Skin*".."Decorative 9 Skin*"

    HostPicture noNumber{};  // "No Number Skin*"
    HostPicture dots{};      // "Dots Skin*"
    HostPicture noDots{};    // "No Dots Skin*"
    HostPicture comma{};     // "Comma Skin*"
    HostPicture am{};        // "AM Skin*"
    HostPicture pm{};        // "PM Skin*"
    HostPicture h24{};       // "24H Skin*"
    HostPicture leftSide{};  // "Left Side Skin*"
    HostPicture rightSide{}; // "Right Side Skin*"

    HostPicture main{};        // "Main Skin"
    HostPicture mainCopy{};    // a second, independent load of the same file
    HostPicture glass{};       // "Glass Skin"
    HostPicture kerning{};     // "Kerning Skin", a three-part skin
    HostPicture kerningCopy{}; // its stretch work copy
    HostPicture taskbar{};     // "Taskbar Skin" or the borrowed name
    HostPicture taskbarCopy{};
    HostPicture chimeIcon{};            // "Chime Icon"
    HostPicture alarmIcon{};            // "Alarm Icon"
    HostPicture weekBackground{};       // "7 Days Background"
    HostPicture weekSkin{};             // "7 Days Skin"
    HostPicture todayBackground{};      // "Today Background"
    HostPicture todayGlass{};           // "Today Glass"
    HostPicture dayIcon{};              // "Day Icon"
    HostPicture nightIcon{};            // "Night Icon"
    HostPicture calendarBackground{};   // "Calendar Background"
    HostPicture calendarCopy{};         // a second, independent load of the same file
    HostPicture calendarGlass{};        // "Calendar Glass"
    HostPicture currentDayBackground{}; // "Current Day Background"
    HostPicture currentDayGlass{};      // "Current Day Glass"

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
