/*
 * Reads the clock's keys into ClockConfig, one group after another, in the order ReadClockKeys
 * sets. Values read early steer later reads, so the groups can't be reordered freely. Numbers with
 * a range are checked as they are read, except three calendar settings that stay raw until
 * ApplyDeferredChecks, which therefore has to follow ReadClockKeys before they are used.
 */
#include "config/config_keys.h"

#include "base/clock_modes.h"
#include "config/int_math.h"
#include "config/key_names.h"
#include "config/key_reads.h"

namespace tw {

namespace {

// Keys 1 to 7.
void ReadPlacement(ClockConfig& c, ConfigPort& cfg) {
    // The last three arguments are the lowest and highest accepted value and the replacement for
    // anything outside. A stored 7 thus puts the clock on the desktop, although the field's
    // initial value is normal placement.
    ReadChecked(cfg, kKeyClockZOrder, c.clockZOrder, kPlaceOnDesktop, kPlaceInTaskbar,
                kPlaceOnDesktop);
    ReadKey(cfg, kKeyXPos, c.xPos);
    ReadKey(cfg, kKeyYPos, c.yPos);
    ReadChecked(cfg, kKeyLockMode, c.lockMode, kLockFree, kLockGhost, kLockFree);
    ReadChecked(cfg, kKeyTrayIcon, c.trayIcon, 0, 5, 0);
    ReadChecked(cfg, kKeyTaskbarPosition, c.taskbarPosition, 0, 1, 0);
    ReadChecked(cfg, kKeyTaskbarPriority, c.taskbarPriority, 0, 10, 0);
}

// Keys 8 to 15.
void ReadClockSwitches(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, kKey24HoursFormat, c.hours24);
    ReadKey(cfg, kKeySuppresZeros, c.suppressZeros);
    ReadKey(cfg, kKeyBlinking, c.blinking);
    ReadKey(cfg, kKeyShowSeconds, c.showSeconds);
    // For these three the replacement equals the field's initial value (1, 1 and 36), unlike the
    // other checked keys of the clock, where a bad number mostly falls to 0.
    ReadChecked(cfg, kKeyAMPMPosition, c.amPmPosition, 0, 2, 1);
    ReadChecked(cfg, kKeySayTime, c.sayTime, 0, 6, 1);
    ReadChecked(cfg, kKeyVoiceLanguage, c.voiceLanguage, 0, 45, 36);
    ReadKey(cfg, kKeyTransparency, c.transparency);
    // Moved up by one so that 0 stays free to mean no layering: a setting of 0 gives 1. The
    // saturating sum keeps the largest integer from wrapping to a negative one.
    c.clockTransparency = c.calendarTransparency = SaturatingAdd(c.transparency, 1);
}

// Keys 16 to 28.
void ReadFaceLook(ClockConfig& c, ConfigPort& cfg) {
    ReadChecked(cfg, kKeyBackgroundType, c.backgroundType, 0, 2, 0);
    // Read without ReadColour, so the number keeps its stored byte order, unlike the text and
    // shadow colours.
    ReadKey(cfg, kKeyBackgroundColor, c.backgroundColor);
    ReadKey(cfg, kKeyShowTextTime, c.showTextTime);
    ReadKey(cfg, kKeyUserTimeFormat, c.userTimeFormat);
    // Only the setting is filled here; PrepareTextFont later derives the enlarged textFont from
    // it.
    cfg.ReadFont(kKeyTextFont, c.textFontSetting);
    // The border's default is this number as read, top byte and all.
    const std::uint32_t textColorAsRead = cfg.ReadHex(kKeyTextColor, ConvertColour(c.textColor));
    // The field holds a COLORREF, so a stored 0x112233 becomes 0x332211. The default passed to the
    // read above was converted as well, because swapping red and blue twice restores the stored
    // order.
    c.textColor = ConvertColour(textColorAsRead);
    ReadKey(cfg, kKeyShadow, c.shadow);
    ReadColour(cfg, kKeyShadowColor, c.shadowColor);
    ReadKey(cfg, kKeyShadowDeep, c.shadowDeep);
    ReadKey(cfg, kKeyTextOffsetX, c.textOffsetX);
    ReadKey(cfg, kKeyTextOffsetY, c.textOffsetY);
    // The border follows the text's number, used as it stands.
    c.borderColor = cfg.ReadHex(kKeyBorderColor, textColorAsRead);
    ReadKey(cfg, kKeyBorderWidth, c.borderWidth);
}

// Keys 29 to 38.
void ReadChimeAndAlarm(ClockConfig& c, ConfigPort& cfg) {
    // A stored value outside 0 to 2 becomes 0, not the initial 1.
    ReadChecked(cfg, kKeyPlayChimes, c.playChimes, 0, 2, 0);
    ReadKey(cfg, kKeyChimeIcon, c.chimeIcon);
    ReadKey(cfg, kKeyChimeOffsetX, c.chimeOffsetX);
    ReadKey(cfg, kKeyChimeOffsetY, c.chimeOffsetY);
    ReadChecked(cfg, kKeyChimePosition, c.chimePosition, 0, 2, 0);
    ReadKey(cfg, kKeyChimeWaveFile, c.chimeWaveFile);
    ReadKey(cfg, kKeyAlarmIcon, c.alarmIcon);
    ReadKey(cfg, kKeyAlarmOffsetX, c.alarmOffsetX);
    ReadKey(cfg, kKeyAlarmOffsetY, c.alarmOffsetY);
    ReadChecked(cfg, kKeyAlarmPosition, c.alarmPosition, 0, 2, 0);
}

// Keys 39 to 52.
void ReadWeekAndDayNight(ClockConfig& c, ConfigPort& cfg) {
    ReadChecked(cfg, kKeyWeekSkinStartAt, c.weekSkinStartAt, 0, 1, 0);
    ReadKey(cfg, kKey7DaysBackground, c.weekBackground);
    ReadKey(cfg, kKey7DaysSkin, c.weekSkin);
    ReadKey(cfg, kKeyTodayBackground, c.todayBackground);
    ReadKey(cfg, kKeyTodayGlass, c.todayGlass);
    ReadKey(cfg, kKeyWeekOffsetX, c.weekOffsetX);
    ReadKey(cfg, kKeyWeekOffsetY, c.weekOffsetY);
    ReadKey(cfg, kKeyDayIcon, c.dayIcon);
    ReadKey(cfg, kKeyNightIcon, c.nightIcon);
    // An hour outside 0 to 23 becomes midnight, so 24 and 30 both give 0. The two start hours are
    // not compared with each other here, so they may be equal or in either order.
    ReadChecked(cfg, kKeyDaysStartHour, c.daysStartHour, 0, 23, 0);
    ReadChecked(cfg, kKeyNightsStartHour, c.nightsStartHour, 0, 23, 0);
    ReadKey(cfg, kKeyDaysNightsOffsetX, c.dayNightOffsetX);
    ReadKey(cfg, kKeyDaysNightsOffsetY, c.dayNightOffsetY);
    ReadChecked(cfg, kKeyDayAndNightPosition, c.dayNightPosition, 0, 1, 0);
}

// Keys 53 to 79.
void ReadTheme(ClockConfig& c, ConfigPort& cfg) {
    // Digit 0 is read apart from the other digits, whose loop below starts at 1 for that reason.
    ReadKey(cfg, kKeyNumberSkin[0], c.numberSkin[0]);
    ReadKey(cfg, kKeyUseSmartSkinsSearch, c.useSmartSearch);
    ReadKey(cfg, kKeyOffsetX, c.offsetX);
    ReadKey(cfg, kKeyOffsetY, c.offsetY);
    ReadKey(cfg, kKeyKerning, c.kerning);
    ReadKey(cfg, kKeyKerningSkin, c.kerningSkin);
    ReadKey(cfg, kKeyMainSkin, c.mainSkin);
    ReadKey(cfg, kKeyGlassSkin, c.glassSkin);
    ReadKey(cfg, kKeyTaskbarSkin, c.taskbarSkin);
    // The margins in the taskbar mean nothing elsewhere.
    if (c.clockZOrder == kPlaceInTaskbar)
        ReadKey(cfg, kKeyTaskOffset, c.taskOffset);
    for (int n = 1; n < 10; ++n)
        ReadKey(cfg, kKeyNumberSkin[n], c.numberSkin[n]);
    ReadKey(cfg, kKeyNoNumberSkin, c.noNumberSkin);
    ReadKey(cfg, kKeyDotsSkin, c.dotsSkin);
    ReadKey(cfg, kKeyNoDotsSkin, c.noDotsSkin);
    ReadKey(cfg, kKeyCommaSkin, c.commaSkin);
    ReadKey(cfg, kKeyAMSkin, c.amSkin);
    ReadKey(cfg, kKeyPMSkin, c.pmSkin);
    ReadKey(cfg, kKey24HSkin, c.h24Skin);
    ReadKey(cfg, kKey24HOffsetX, c.h24OffsetX);
    ReadKey(cfg, kKey24HOffsetY, c.h24OffsetY);
    ReadKey(cfg, kKeyLeftSideSkin, c.leftSideSkin);
    ReadKey(cfg, kKeyRightSideSkin, c.rightSideSkin);
    // Second and decorative pictures are read in turn, index by index. One loop serves both
    // because each array has ten entries; a change to either length has to be matched here.
    for (int n = 0; n < 10; ++n) {
        ReadKey(cfg, kKeySecondSkin[n], c.secondSkin[n]);
        ReadKey(cfg, kKeyDecorativeSkin[n], c.decorativeSkin[n]);
    }
    ReadKey(cfg, kKeySecOffsetX, c.secOffsetX);
    ReadKey(cfg, kKeySecOffsetY, c.secOffsetY);
    ReadKey(cfg, kKeyDecOffsetX, c.decOffsetX);
    ReadKey(cfg, kKeyDecOffsetY, c.decOffsetY);
}

// Keys 80 to 85.
void ReadRunState(ClockConfig& c, ConfigPort& cfg) {
    // The alarm's sound file is read here in key order, away from the alarm's icon and offsets in
    // ReadChimeAndAlarm.
    ReadKey(cfg, kKeyAlarmWaveFile, c.alarmWaveFile);
    ReadKey(cfg, kKeyStayVisible, c.stayVisible);
    // Read directly because its default is not the field's initial value but hours24, which
    // ReadClockSwitches must already have filled. With a 12-hour clock and no key of its own,
    // say24H becomes false.
    c.say24H = cfg.ReadBool(kKeySay24H, c.hours24);
    ReadKey(cfg, kKeyTalked, c.savedTalked);
    ReadKey(cfg, kKeyPlayedChime, c.savedPlayedChime);
    // The same range as voiceLanguage, but a bad value falls to 0 here and to 36 there.
    ReadChecked(cfg, kKeyLangCache, c.langCache, 0, 45, 0);
}

// Keys 86 to 93.
void ReadCalendarSettings(ClockConfig& c, ConfigPort& cfg) {
    // This value, calendarZOrder and weekStartAt are taken without a range check, so until
    // ApplyDeferredChecks runs they can hold any stored number.
    ReadKey(cfg, kKeyShowBuildInCalendar, c.showCalendar);
    ReadKey(cfg, kKeyCalendarZOrder, c.calendarZOrder);
    ReadKey(cfg, kKeyCalendarXPos, c.calendarXPos);
    ReadKey(cfg, kKeyCalendarYPos, c.calendarYPos);
    ReadChecked(cfg, kKeyCalendarLockMode, c.calendarLockMode, kLockFree, kLockGhost, kLockFree);
    ReadKey(cfg, kKeyWeekStartAt, c.weekStartAt);
    ReadChecked(cfg, kKeyWeekendDays, c.weekendDays, 0, 1, 0);
    ReadChecked(cfg, kKeyDaysOfWeekShow, c.daysOfWeekShow, 0, 3, 0);
}

} // namespace

void ReadClockKeys(ClockConfig& c, ConfigPort& cfg) {
    // Placement has to come before the theme, which reads taskOffset only for a clock in the
    // taskbar.
    ReadPlacement(c, cfg);
    ReadClockSwitches(c, cfg);
    ReadFaceLook(c, cfg);
    ReadChimeAndAlarm(c, cfg);
    ReadWeekAndDayNight(c, cfg);
    ReadTheme(c, cfg);
    ReadRunState(c, cfg);
    ReadCalendarSettings(c, cfg);
}

void ApplyDeferredChecks(ClockConfig& c, ConfigPort& cfg) {
    cfg.CheckRange(c.showCalendar, kCalendarNever, kCalendarAlways, kCalendarNever);
    // The calendar's range ends at on top, one short of the clock's: a stored 3, the taskbar, is
    // valid for the clock but puts the calendar on the desktop.
    cfg.CheckRange(c.calendarZOrder, kPlaceOnDesktop, kPlaceOnTop, kPlaceOnDesktop);
    // A bad number gives 0, Monday, whereas the field's initial value is 1, Sunday.
    cfg.CheckRange(c.weekStartAt, 0, 1, 0);
}

} // namespace tw
