#include "config/config_keys.h"

#include <string>

#include "config/int_math.h"
#include "config/key_reads.h"

namespace tw {

namespace {

// Keys 1 to 7.
void ReadPlacement(ClockConfig& c, ConfigPort& cfg) {
    ReadChecked(cfg, "Clock Z-Order", c.clockZOrder, 0, 3, 0);
    ReadKey(cfg, "XPos", c.xPos);
    ReadKey(cfg, "YPos", c.yPos);
    ReadChecked(cfg, "Lock Mode", c.lockMode, 0, 3, 0);
    ReadChecked(cfg, "Tray Icon", c.trayIcon, 0, 5, 0);
    ReadChecked(cfg, "Taskbar Position", c.taskbarPosition, 0, 1, 0);
    ReadChecked(cfg, "Taskbar Priority", c.taskbarPriority, 0, 10, 0);
}

// Keys 8 to 15.
void ReadClockSwitches(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, "24 Hours Format", c.hours24);
    ReadKey(cfg, "Suppres Zeros", c.suppressZeros);
    ReadKey(cfg, "Blinking", c.blinking);
    ReadKey(cfg, "Show Seconds", c.showSeconds);
    ReadChecked(cfg, "AM/PM Position", c.amPmPosition, 0, 2, 1);
    ReadChecked(cfg, "Say Time", c.sayTime, 0, 6, 1);
    ReadChecked(cfg, "Voice Language", c.voiceLanguage, 0, 45, 36);
    ReadKey(cfg, "Transparency", c.transparency);
    c.clockTransparency = c.calendarTransparency = SaturatingAdd(c.transparency, 1);
}

// Keys 16 to 28.
void ReadFaceLook(ClockConfig& c, ConfigPort& cfg) {
    ReadChecked(cfg, "Background Type", c.backgroundType, 0, 2, 0);
    ReadKey(cfg, "Background Color", c.backgroundColor);
    ReadKey(cfg, "Show Text Time", c.showTextTime);
    ReadKey(cfg, "User Time Format", c.userTimeFormat);
    cfg.ReadFont("Text Font", c.textFontSetting);
    // The border's default is this number as read, top byte and all.
    const std::uint32_t textColorAsRead = cfg.ReadHex("Text Color", ConvertColour(c.textColor));
    c.textColor = ConvertColour(textColorAsRead);
    ReadKey(cfg, "Shadow", c.shadow);
    ReadColour(cfg, "Shadow Color", c.shadowColor);
    ReadKey(cfg, "Shadow Deep", c.shadowDeep);
    ReadKey(cfg, "TextOffsetX", c.textOffsetX);
    ReadKey(cfg, "TextOffsetY", c.textOffsetY);
    // The border follows the text's number, used as it stands.
    c.borderColor = cfg.ReadHex("Border Color", textColorAsRead);
    ReadKey(cfg, "Border Width", c.borderWidth);
}

// Keys 29 to 38.
void ReadChimeAndAlarm(ClockConfig& c, ConfigPort& cfg) {
    ReadChecked(cfg, "Play Chimes", c.playChimes, 0, 2, 0);
    ReadKey(cfg, "Chime Icon", c.chimeIcon);
    ReadKey(cfg, "ChimeOffsetX", c.chimeOffsetX);
    ReadKey(cfg, "ChimeOffsetY", c.chimeOffsetY);
    ReadChecked(cfg, "Chime Position", c.chimePosition, 0, 2, 0);
    ReadKey(cfg, "Chime Wave File", c.chimeWaveFile);
    ReadKey(cfg, "Alarm Icon", c.alarmIcon);
    ReadKey(cfg, "AlarmOffsetX", c.alarmOffsetX);
    ReadKey(cfg, "AlarmOffsetY", c.alarmOffsetY);
    ReadChecked(cfg, "Alarm Position", c.alarmPosition, 0, 2, 0);
}

// Keys 39 to 52.
void ReadWeekAndDayNight(ClockConfig& c, ConfigPort& cfg) {
    ReadChecked(cfg, "Week Skin Start At", c.weekSkinStartAt, 0, 1, 0);
    ReadKey(cfg, "7 Days Background", c.weekBackground);
    ReadKey(cfg, "7 Days Skin", c.weekSkin);
    ReadKey(cfg, "Today Background", c.todayBackground);
    ReadKey(cfg, "Today Glass", c.todayGlass);
    ReadKey(cfg, "WeekOffsetX", c.weekOffsetX);
    ReadKey(cfg, "WeekOffsetY", c.weekOffsetY);
    ReadKey(cfg, "Day Icon", c.dayIcon);
    ReadKey(cfg, "Night Icon", c.nightIcon);
    ReadChecked(cfg, "Days Start Hour", c.daysStartHour, 0, 23, 0);
    ReadChecked(cfg, "Nights Start Hour", c.nightsStartHour, 0, 23, 0);
    ReadKey(cfg, "DaysNightsOffsetX", c.dayNightOffsetX);
    ReadKey(cfg, "DaysNightsOffsetY", c.dayNightOffsetY);
    ReadChecked(cfg, "Day and Night Position", c.dayNightPosition, 0, 1, 0);
}

// Keys 53 to 79.
void ReadTheme(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, "Number 0 Skin", c.numberSkin[0]);
    ReadKey(cfg, "Use Smart Skins Search*", c.useSmartSearch);
    ReadKey(cfg, "OffsetX", c.offsetX);
    ReadKey(cfg, "OffsetY", c.offsetY);
    ReadKey(cfg, "Kerning", c.kerning);
    ReadKey(cfg, "Kerning Skin", c.kerningSkin);
    ReadKey(cfg, "Main Skin", c.mainSkin);
    ReadKey(cfg, "Glass Skin", c.glassSkin);
    ReadKey(cfg, "Taskbar Skin", c.taskbarSkin);
    // The margins in the taskbar mean nothing elsewhere.
    if (c.clockZOrder == 3)
        ReadKey(cfg, "TaskOffset", c.taskOffset);
    for (int n = 1; n < 10; ++n)
        ReadKey(cfg, ("Number " + std::to_string(n) + " Skin*").c_str(), c.numberSkin[n]);
    ReadKey(cfg, "No Number Skin*", c.noNumberSkin);
    ReadKey(cfg, "Dots Skin*", c.dotsSkin);
    ReadKey(cfg, "No Dots Skin*", c.noDotsSkin);
    ReadKey(cfg, "Comma Skin*", c.commaSkin);
    ReadKey(cfg, "AM Skin*", c.amSkin);
    ReadKey(cfg, "PM Skin*", c.pmSkin);
    ReadKey(cfg, "24H Skin*", c.h24Skin);
    ReadKey(cfg, "24HOffsetX", c.h24OffsetX);
    ReadKey(cfg, "24HOffsetY", c.h24OffsetY);
    ReadKey(cfg, "Left Side Skin*", c.leftSideSkin);
    ReadKey(cfg, "Right Side Skin*", c.rightSideSkin);
    for (int n = 0; n < 10; ++n) {
        std::string digit = std::to_string(n);
        ReadKey(cfg, ("Second " + digit + " Skin*").c_str(), c.secondSkin[n]);
        ReadKey(cfg, ("Decorative " + digit + " Skin*").c_str(), c.decorativeSkin[n]);
    }
    ReadKey(cfg, "SecOffsetX", c.secOffsetX);
    ReadKey(cfg, "SecOffsetY", c.secOffsetY);
    ReadKey(cfg, "DecOffsetX", c.decOffsetX);
    ReadKey(cfg, "DecOffsetY", c.decOffsetY);
}

// Keys 80 to 85.
void ReadRunState(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, "Alarm Wave File", c.alarmWaveFile);
    ReadKey(cfg, "Stay Visible", c.stayVisible);
    c.say24H = cfg.ReadBool("Say24H", c.hours24);
    ReadKey(cfg, "Talked", c.savedTalked);
    ReadKey(cfg, "PlayedChime", c.savedPlayedChime);
    ReadChecked(cfg, "LangCache", c.langCache, 0, 45, 0);
}

// Keys 86 to 93.
void ReadCalendarSettings(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, "Show Build-in Calendar", c.showCalendar);
    ReadKey(cfg, "Calendar Z-Order", c.calendarZOrder);
    ReadKey(cfg, "Calendar XPos", c.calendarXPos);
    ReadKey(cfg, "Calendar YPos", c.calendarYPos);
    ReadChecked(cfg, "Calendar Lock Mode", c.calendarLockMode, 0, 3, 0);
    ReadKey(cfg, "Week Start At", c.weekStartAt);
    ReadChecked(cfg, "Weekend Days", c.weekendDays, 0, 1, 0);
    ReadChecked(cfg, "Days of Week Show", c.daysOfWeekShow, 0, 3, 0);
}

} // namespace

void ReadClockKeys(ClockConfig& c, ConfigPort& cfg) {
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
    cfg.CheckRange(c.showCalendar, 0, 3, 0);
    cfg.CheckRange(c.calendarZOrder, 0, 2, 0);
    cfg.CheckRange(c.weekStartAt, 0, 1, 0);
}

} // namespace tw
