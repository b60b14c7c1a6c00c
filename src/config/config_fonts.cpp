/*
 * Turns font settings into records with handles of their own and frees those handles again.
 * PrepareTextFont must run before MakeMeasureFont, because both textFont and measureFont are
 * copies of the defaulted textFontSetting, which itself holds no handle.
 */
#include "config/config_fonts.h"

#include "config/int_math.h"

namespace tw {

namespace {

// A record gets a handle of its own, never one it was copied with.
void MakeOwnHandle(HostFont& font, FontPort& fonts) {
    // Dropped without being freed, so a font already prepared must be released before it is
    // prepared again.
    font.handle = nullptr;
    fonts.MakeHandle(font);
}

void Triple(HostFont& font) {
    font.size = SaturatingMul(font.size, 3);
}

void Release(HostFont& font, FontPort& fonts) {
    if (font.handle == nullptr)
        return;
    fonts.FreeFont(font);
    // With the handle cleared, a second release does nothing.
    font.handle = nullptr;
}

} // namespace

void DefaultFontIfUnset(HostFont& font, const HostFont& hostDefault) {
    if (font.size == 0)
        font = hostDefault;
}

void PrepareTextFont(ClockConfig& c, const HostFont& hostDefault, FontPort& fonts) {
    DefaultFontIfUnset(c.textFontSetting, hostDefault);
    c.textFontSetting.handle = nullptr;
    c.textFont = c.textFontSetting;
    Triple(c.textFont);
    MakeOwnHandle(c.textFont, fonts);
}

void PrepareCalendarFonts(ClockConfig& c, const HostFont& hostDefault, FontPort& fonts) {
    for (HostFont* font : {&c.daysFont, &c.todayFont, &c.weekDaysFont, &c.monthFont, &c.yearFont}) {
        DefaultFontIfUnset(*font, hostDefault);
        // Tripled in place, after the default is filled in so that it is enlarged too. Size 12
        // becomes 36, and a second pass would make it 108.
        Triple(*font);
        MakeOwnHandle(*font, fonts);
    }
}

void MakeMeasureFont(ClockConfig& c, FontPort& fonts) {
    c.measureFont = c.textFontSetting;
    MakeOwnHandle(c.measureFont, fonts);
}

void ReleaseMeasureFont(ClockConfig& c, FontPort& fonts) {
    Release(c.measureFont, fonts);
}

void ReleaseConfigFonts(ClockConfig& c, FontPort& fonts) {
    for (HostFont* font :
         {&c.textFont, &c.daysFont, &c.todayFont, &c.weekDaysFont, &c.monthFont, &c.yearFont})
        Release(*font, fonts);
}

} // namespace tw
