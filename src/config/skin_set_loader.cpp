/*
 * Fills the skin set through the picture port, in stages the caller runs separately. Plain
 * pictures are loaded by their configured names, while most face slots go through LoadSmartSlot,
 * which may settle on another file. On the way the size maxima in SkinSet grow, and some slots'
 * answers switch off settings whose pictures are missing. The template split must come before the
 * first smart slot, since the slots build their file names from it.
 */
#include "config/skin_set_loader.h"

#include <algorithm>
#include <string>

#include "config/key_names.h"
#include "config/skin_pictures.h"
#include "config/smart_skin_search.h"

namespace tw {

namespace {

// The maxima only grow and are not reset here, so they should be 0 before a fresh load. A glass
// 120 wide after a background 100 wide gives 120.
void LoadFeeding(PicturePort& pictures, HostPicture& picture, const char* name,
                 std::int32_t& widthMax, std::int32_t& heightMax) {
    LoadPicture(pictures, picture, name);
    widthMax = std::max(widthMax, picture.width);
    heightMax = std::max(heightMax, picture.height);
}

} // namespace

void LoadTaskbarSkin(SkinSet& s, const ClockConfig& c, PicturePort& pictures) {
    LoadSkinPicture(pictures, s.taskbar, s.taskbarCopy, c.taskbarSkin);
}

void LoadCalendarPictures(SkinSet& s, const ClockConfig& c, PicturePort& pictures) {
    LoadFeeding(pictures, s.calendarBackground, c.calendarBackground, s.calendarWidth,
                s.calendarHeight);
    LoadPicture(pictures, s.calendarCopy, c.calendarBackground);
    LoadFeeding(pictures, s.calendarGlass, c.calendarGlass, s.calendarWidth, s.calendarHeight);
    LoadPicture(pictures, s.currentDayBackground, c.currentDayBackground);
    LoadPicture(pictures, s.currentDayGlass, c.currentDayGlass);
}

void LoadFacePictures(SkinSet& s, ClockConfig& c, SkinLoadPorts& ports) {
    PicturePort& pictures = ports.pictures;
    std::int32_t unused = 0; // the side pictures feed no width maximum

    LoadPicture(pictures, s.chimeIcon, c.chimeIcon);
    LoadPicture(pictures, s.alarmIcon, c.alarmIcon);
    LoadFeeding(pictures, s.weekBackground, c.weekBackground, s.weekWidth, s.weekHeight);
    LoadFeeding(pictures, s.weekSkin, c.weekSkin, s.weekWidth, s.weekHeight);
    LoadPicture(pictures, s.todayBackground, c.todayBackground);
    LoadPicture(pictures, s.todayGlass, c.todayGlass);
    LoadFeeding(pictures, s.dayIcon, c.dayIcon, s.dayNightWidth, s.dayNightHeight);
    LoadFeeding(pictures, s.nightIcon, c.nightIcon, s.dayNightWidth, s.dayNightHeight);

    SplitTemplate(s, c.useSmartSearch, c.numberSkin[0]);

    LoadPicture(pictures, s.main, c.mainSkin);
    LoadPicture(pictures, s.mainCopy, c.mainSkin);
    LoadPicture(pictures, s.glass, c.glassSkin);
    // The configured height takes part too: 40 with pictures 64 and 70 high gives 70, while 90
    // stays 90.
    c.clockHeight = std::max({c.clockHeight, s.main.height, s.glass.height});

    // useSmartSearch is copied here by value, so SplitTemplate must already have settled it.
    SmartSearch search{ports.config, ports.files, pictures, s, c.useSmartSearch};
    auto slot = [&](HostPicture& picture, const std::string& tag, const char* alternate,
                    const char* stored, const char* key, std::int32_t& widthMax,
                    std::int32_t& heightMax) {
        return LoadSmartSlot(search,
                             {picture, tag.c_str(), alternate, stored, key, widthMax, heightMax});
    };

    for (int n = 0; n < 10; ++n) {
        std::string digit = std::to_string(n);
        // The template names itself: a missing template file leaves the
        // user's setting as it is.
        slot(s.digit[n], digit, "", c.numberSkin[n], n == 0 ? nullptr : kKeyNumberSkin[n],
             s.digitWidth, s.digitHeight);
        // Without its own file a seconds digit borrows the large one: for 3 the tag is "3s" and
        // the alternate "3".
        slot(s.second[n], digit + "s", digit.c_str(), c.secondSkin[n], kKeySecondSkin[n],
             s.secondWidth, s.secondHeight);
    }
    // Taken before the blank digit is loaded, so a wider noNumber picture doesn't widen the
    // seconds.
    if (s.secondWidth == 0)
        s.secondWidth = s.digitWidth;

    // With the search off the slot answers true, so suppressZeros stays as configured.
    if (!slot(s.noNumber, "_", "", c.noNumberSkin, kKeyNoNumberSkin, s.digitWidth, s.digitHeight))
        c.suppressZeros = false;

    slot(s.dots, "D", "", c.dotsSkin, kKeyDotsSkin, s.separatorWidth, s.digitHeight);
    slot(s.am, "A", "", c.amSkin, kKeyAMSkin, s.markerWidth, s.digitHeight);
    slot(s.pm, "P", "", c.pmSkin, kKeyPMSkin, s.markerWidth, s.digitHeight);
    slot(s.h24, "H", "", c.h24Skin, kKey24HSkin, s.markerWidth, s.digitHeight);
    slot(s.leftSide, "L", "", c.leftSideSkin, kKeyLeftSideSkin, unused, s.digitHeight);
    slot(s.rightSide, "R", "", c.rightSideSkin, kKeyRightSideSkin, unused, s.digitHeight);

    s.decorativeLast = 0;
    for (int n = 0; n < 10; ++n) {
        // Gaps are allowed: frames 0, 1 and 4 found give 4. With the search off every slot answers
        // true and the result is 9.
        if (slot(s.decorative[n], std::to_string(n) + "d", "", c.decorativeSkin[n],
                 kKeyDecorativeSkin[n], s.decorativeWidth, s.decorativeHeight))
            s.decorativeLast = n;
    }

    // The slot stays the left operand so that it is loaded whatever showTextTime holds. Falling
    // back to the dots file still counts as not found, so blinking goes off unless the text time
    // is shown.
    if (!slot(s.noDots, "N", "D", c.noDotsSkin, kKeyNoDotsSkin, s.separatorWidth, s.digitHeight) &&
        !c.showTextTime)
        c.blinking = false;

    slot(s.comma, "C", "", c.commaSkin, kKeyCommaSkin, s.separatorWidth, s.digitHeight);

    LoadSkinPicture(pictures, s.kerning, s.kerningCopy, c.kerningSkin);
}

} // namespace tw
