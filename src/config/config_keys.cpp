#include "config/config_keys.h"

#include <string>

#include "config/int_math.h"

namespace tw {

namespace {

std::int32_t ReadChecked(ConfigPort& cfg, const char* key, std::int32_t defaultValue,
                         std::int32_t min, std::int32_t max, std::int32_t replacement) {
    std::int32_t value = cfg.ReadInt(key, defaultValue);
    cfg.CheckRange(value, min, max, replacement);
    return value;
}

void ReadText(ConfigPort& cfg, const char* key, char (&buffer)[kTextSize]) {
    cfg.ReadString(key, buffer, kTextSize);
}

// Keys 1 to 7.
void ReadPlacement(ClockConfig& c, ConfigPort& cfg) {
    c.clockZOrder = ReadChecked(cfg, "Clock Z-Order", 1, 0, 3, 0);
    c.xPos = cfg.ReadInt("XPos", 290);
    c.yPos = cfg.ReadInt("YPos", 230);
    c.lockMode = ReadChecked(cfg, "Lock Mode", 1, 0, 3, 0);
    c.trayIcon = ReadChecked(cfg, "Tray Icon", 1, 0, 5, 0);
    c.taskbarPosition = ReadChecked(cfg, "Taskbar Position", 1, 0, 1, 0);
    c.taskbarPriority = ReadChecked(cfg, "Taskbar Priority", 5, 0, 10, 0);
}

// Keys 8 to 15.
void ReadClockSwitches(ClockConfig& c, ConfigPort& cfg) {
    c.hours24 = cfg.ReadBool("24 Hours Format", true);
    c.suppressZeros = cfg.ReadBool("Suppres Zeros", false);
    c.blinking = cfg.ReadBool("Blinking", true);
    c.showSeconds = cfg.ReadBool("Show Seconds", true);
    c.amPmPosition = ReadChecked(cfg, "AM/PM Position", 1, 0, 2, 1);
    c.sayTime = ReadChecked(cfg, "Say Time", 1, 0, 6, 1);
    c.voiceLanguage = ReadChecked(cfg, "Voice Language", 36, 0, 45, 36);
    c.transparency = cfg.ReadInt("Transparency", 0);
    c.clockTransparency = c.calendarTransparency = SaturatingAdd(c.transparency, 1);
}

// Keys 16 to 28.
void ReadFaceLook(ClockConfig& c, ConfigPort& cfg) {
    c.backgroundType = ReadChecked(cfg, "Background Type", 1, 0, 2, 0);
    c.backgroundColor = cfg.ReadHex("Background Color", 0xEEEEEE);
    c.showTextTime = cfg.ReadBool("Show Text Time", false);
    ReadText(cfg, "User Time Format", c.userTimeFormat);
    cfg.ReadFont("Text Font", c.textFontSetting);
    std::uint32_t textColorAsRead = cfg.ReadHex("Text Color", 0x555555);
    c.textColor = ConvertColour(textColorAsRead);
    c.shadow = cfg.ReadBool("Shadow", true);
    c.shadowColor = ConvertColour(cfg.ReadHex("Shadow Color", 0x888888));
    c.shadowDeep = cfg.ReadInt("Shadow Deep", 1);
    c.textOffsetX = cfg.ReadInt("TextOffsetX", 0);
    c.textOffsetY = cfg.ReadInt("TextOffsetY", 0);
    // The border follows the text's number, used as it stands.
    c.borderColor = cfg.ReadHex("Border Color", textColorAsRead);
    c.borderWidth = cfg.ReadInt("Border Width", 1);
}

// Keys 29 to 38.
void ReadChimeAndAlarm(ClockConfig& c, ConfigPort& cfg) {
    c.playChimes = ReadChecked(cfg, "Play Chimes", 1, 0, 2, 0);
    ReadText(cfg, "Chime Icon", c.chimeIcon);
    c.chimeOffsetX = cfg.ReadInt("ChimeOffsetX", 0);
    c.chimeOffsetY = cfg.ReadInt("ChimeOffsetY", 0);
    c.chimePosition = ReadChecked(cfg, "Chime Position", 0, 0, 2, 0);
    ReadText(cfg, "Chime Wave File", c.chimeWaveFile);
    ReadText(cfg, "Alarm Icon", c.alarmIcon);
    c.alarmOffsetX = cfg.ReadInt("AlarmOffsetX", 0);
    c.alarmOffsetY = cfg.ReadInt("AlarmOffsetY", 0);
    c.alarmPosition = ReadChecked(cfg, "Alarm Position", 0, 0, 2, 0);
}

// Keys 39 to 52.
void ReadWeekAndDayNight(ClockConfig& c, ConfigPort& cfg) {
    c.weekSkinStartAt = ReadChecked(cfg, "Week Skin Start At", 1, 0, 1, 0);
    ReadText(cfg, "7 Days Background", c.weekBackground);
    ReadText(cfg, "7 Days Skin", c.weekSkin);
    ReadText(cfg, "Today Background", c.todayBackground);
    ReadText(cfg, "Today Glass", c.todayGlass);
    c.weekOffsetX = cfg.ReadInt("WeekOffsetX", 0);
    c.weekOffsetY = cfg.ReadInt("WeekOffsetY", 0);
    ReadText(cfg, "Day Icon", c.dayIcon);
    ReadText(cfg, "Night Icon", c.nightIcon);
    c.daysStartHour = ReadChecked(cfg, "Days Start Hour", 6, 0, 23, 0);
    c.nightsStartHour = ReadChecked(cfg, "Nights Start Hour", 18, 0, 23, 0);
    c.dayNightOffsetX = cfg.ReadInt("DaysNightsOffsetX", 0);
    c.dayNightOffsetY = cfg.ReadInt("DaysNightsOffsetY", 0);
    c.dayNightPosition = ReadChecked(cfg, "Day and Night Position", 0, 0, 1, 0);
}

// Keys 53 to 79.
void ReadTheme(ClockConfig& c, ConfigPort& cfg) {
    ReadText(cfg, "Number 0 Skin", c.numberSkin[0]);
    c.useSmartSearch = cfg.ReadBool("Use Smart Skins Search*", true);
    c.offsetX = cfg.ReadInt("OffsetX", 10);
    c.offsetY = cfg.ReadInt("OffsetY", 10);
    c.kerning = cfg.ReadInt("Kerning", 0);
    ReadText(cfg, "Kerning Skin", c.kerningSkin);
    ReadText(cfg, "Main Skin", c.mainSkin);
    ReadText(cfg, "Glass Skin", c.glassSkin);
    ReadText(cfg, "Taskbar Skin", c.taskbarSkin);
    // The margins in the taskbar mean nothing elsewhere.
    c.taskOffset = c.clockZOrder == 3 ? cfg.ReadInt("TaskOffset", 0) : 0;
    for (int n = 1; n < 10; ++n)
        ReadText(cfg, ("Number " + std::to_string(n) + " Skin*").c_str(), c.numberSkin[n]);
    ReadText(cfg, "No Number Skin*", c.noNumberSkin);
    ReadText(cfg, "Dots Skin*", c.dotsSkin);
    ReadText(cfg, "No Dots Skin*", c.noDotsSkin);
    ReadText(cfg, "Comma Skin*", c.commaSkin);
    ReadText(cfg, "AM Skin*", c.amSkin);
    ReadText(cfg, "PM Skin*", c.pmSkin);
    ReadText(cfg, "24H Skin*", c.h24Skin);
    c.h24OffsetX = cfg.ReadInt("24HOffsetX", 0);
    c.h24OffsetY = cfg.ReadInt("24HOffsetY", 0);
    ReadText(cfg, "Left Side Skin*", c.leftSideSkin);
    ReadText(cfg, "Right Side Skin*", c.rightSideSkin);
    for (int n = 0; n < 10; ++n) {
        std::string digit = std::to_string(n);
        ReadText(cfg, ("Second " + digit + " Skin*").c_str(), c.secondSkin[n]);
        ReadText(cfg, ("Decorative " + digit + " Skin*").c_str(), c.decorativeSkin[n]);
    }
    c.secOffsetX = cfg.ReadInt("SecOffsetX", 0);
    c.secOffsetY = cfg.ReadInt("SecOffsetY", 0);
    c.decOffsetX = cfg.ReadInt("DecOffsetX", 0);
    c.decOffsetY = cfg.ReadInt("DecOffsetY", 0);
}

// Keys 80 to 85.
void ReadRunState(ClockConfig& c, ConfigPort& cfg) {
    ReadText(cfg, "Alarm Wave File", c.alarmWaveFile);
    c.stayVisible = cfg.ReadBool("Stay Visible", false);
    c.say24H = cfg.ReadBool("Say24H", c.hours24);
    c.savedTalked = cfg.ReadBool("Talked", true);
    c.savedPlayedChime = cfg.ReadBool("PlayedChime", true);
    c.langCache = ReadChecked(cfg, "LangCache", 0, 0, 45, 0);
}

// Keys 86 to 93.
void ReadCalendarSettings(ClockConfig& c, ConfigPort& cfg) {
    c.showCalendar = cfg.ReadInt("Show Build-in Calendar", 1);
    c.calendarZOrder = cfg.ReadInt("Calendar Z-Order", 1);
    c.calendarXPos = cfg.ReadInt("Calendar XPos", 290);
    c.calendarYPos = cfg.ReadInt("Calendar YPos", 230);
    c.calendarLockMode = ReadChecked(cfg, "Calendar Lock Mode", 1, 0, 3, 0);
    c.weekStartAt = cfg.ReadInt("Week Start At", 1);
    c.weekendDays = ReadChecked(cfg, "Weekend Days", 1, 0, 1, 0);
    c.daysOfWeekShow = ReadChecked(cfg, "Days of Week Show", 1, 0, 3, 0);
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
