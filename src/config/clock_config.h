// Every setting of the plugin, one field per configuration key, with the
// values derived from them while loading. The initial values are the
// loader's defaults; LoadClockConfig (config_loader.h) fills the record.
#pragma once

#include <cstdint>
#include <string>

#include "config/clock_modes.h"
#include "config/config_names.h"
#include "TorvaneSDK.h"
#include "render/face_geometry_record.h"

namespace tw {

// Texts are kept in fixed buffers: at most 261 characters and the zero.
constexpr int kTextSize = 262;

struct ClockConfig {
    // Page "Общие", group "Расположение Часов".
    std::int32_t clockZOrder =
        kPlaceNormal;        // kKeyClockZOrder: 0 desktop, 1 normal, 2 on top, 3 taskbar
    std::int32_t xPos = 290; // kKeyXPos
    std::int32_t yPos = 230; // kKeyYPos
    std::int32_t lockMode = kLockLocked; // kKeyLockMode: 0 free, 1 locked, 2 hides, 3 ghost
    std::int32_t trayIcon = 1;           // kKeyTrayIcon
    std::int32_t taskbarPosition = 1;    // kKeyTaskbarPosition
    std::int32_t taskbarPriority = 5;    // kKeyTaskbarPriority

    // Group "Настройки Часов".
    bool hours24 = true;             // kKey24HoursFormat
    bool suppressZeros = false;      // kKeySuppresZeros
    bool blinking = true;            // kKeyBlinking
    bool showSeconds = true;         // kKeyShowSeconds
    std::int32_t amPmPosition = 1;   // kKeyAMPMPosition: 0 left, 1 right, 2 none
    std::int32_t sayTime = 1;        // kKeySayTime
    std::int32_t voiceLanguage = 36; // kKeyVoiceLanguage

    std::int32_t transparency = 0; // kKeyTransparency

    // Page "Встроенный Календарь".
    std::int32_t showCalendar = 1;             // "Show Build-in Calendar"
    std::int32_t calendarZOrder = 1;           // "Calendar Z-Order"
    std::int32_t calendarXPos = 290;           // "Calendar XPos"
    std::int32_t calendarYPos = 230;           // "Calendar YPos"
    std::int32_t calendarLockMode = 1;         // "Calendar Lock Mode"
    std::int32_t weekStartAt = 1;              // "Week Start At": 0 Monday, 1 Sunday
    std::int32_t weekendDays = 1;              // "Weekend Days"
    std::int32_t daysOfWeekShow = 1;           // "Days of Week Show"
    char calendarBackground[kTextSize] = {};   // "Calendar Background"
    char calendarGlass[kTextSize] = {};        // "Calendar Glass"
    char currentDayBackground[kTextSize] = {}; // "Current Day Background"
    char currentDayGlass[kTextSize] = {};      // "Current Day Glass"
    HostRect daysBox{};                        // "Days Box"
    HostRect weekBox{};                        // "Week Box"
    HostPoint monthPos{};                      // "Month PosXY"
    HostPoint yearPos{};                       // "Year PosXY"

    // Page "Календарь, Прочее". Colours are COLORREFs.
    HostFont daysFont{};                    // kKeyDaysFont
    std::uint32_t daysColor = 0;            // kKeyDaysColor
    std::uint32_t daysOffColor = 0;         // kKeyDaysOffColor
    bool showGrayedDays = true;             // kKeyShowGrayedDays
    std::uint32_t grayedDaysColor = 0;      // kKeyGrayedDaysColor
    HostFont todayFont{};                   // kKeyTodayFont
    std::uint32_t todayColor = 0;           // kKeyTodayColor
    HostFont weekDaysFont{};                // kKeyDaysOfTheWeekFont
    std::uint32_t weekDaysColor = 0;        // kKeyDaysOfTheWeekColor
    std::uint32_t weekDaysOffColor = 0;     // kKeyDaysOffOfTheWeekColor
    bool daysWeekShadow = true;             // kKeyDaysAndWeekShadow
    std::uint32_t daysWeekShadowColor = 0;  // kKeyDaysAndWeekShadowColor
    HostFont monthFont{};                   // kKeyMonthFont
    std::uint32_t monthColor = 0;           // kKeyMonthColor
    HostFont yearFont{};                    // kKeyYearFont
    std::uint32_t yearColor = 0;            // kKeyYearColor
    bool monthYearShadow = true;            // kKeyMonthAndYearShadow
    std::uint32_t monthYearShadowColor = 0; // kKeyMonthAndYearShadowColor

    // Page "Часы, Прочее".
    std::int32_t backgroundType = 1;          // "Background Type": 0 colour, 1 skin, 2 none
    std::uint32_t backgroundColor = 0xEEEEEE; // "Background Color", held as read
    bool showTextTime = false;                // "Show Text Time"
    char userTimeFormat[kTextSize] = {};      // "User Time Format"
    HostFont textFontSetting{};               // "Text Font" at its configured size
    std::uint32_t textColor = 0x555555;       // "Text Color"
    bool shadow = true;                       // "Shadow"
    std::uint32_t shadowColor = 0x888888;     // "Shadow Color"
    std::int32_t shadowDeep = 1;              // "Shadow Deep"
    std::int32_t textOffsetX = 0;             // "TextOffsetX"
    std::int32_t textOffsetY = 0;             // "TextOffsetY"
    std::uint32_t borderColor = 0x555555;     // "Border Color", held as read
    std::int32_t borderWidth = 1;             // "Border Width"

    // Page "Сигналы и Будильники".
    std::int32_t playChimes = 1;        // "Play Chimes"
    char chimeIcon[kTextSize] = {};     // "Chime Icon"
    std::int32_t chimeOffsetX = 0;      // "ChimeOffsetX"
    std::int32_t chimeOffsetY = 0;      // "ChimeOffsetY"
    std::int32_t chimePosition = 0;     // "Chime Position"
    char chimeWaveFile[kTextSize] = {}; // "Chime Wave File"
    char alarmIcon[kTextSize] = {};     // "Alarm Icon"
    std::int32_t alarmOffsetX = 0;      // "AlarmOffsetX"
    std::int32_t alarmOffsetY = 0;      // "AlarmOffsetY"
    std::int32_t alarmPosition = 0;     // "Alarm Position"
    char alarmWaveFile[kTextSize] = {}; // "Alarm Wave File"

    // Page "Неделя, Дни и Ночи".
    std::int32_t weekSkinStartAt = 1;     // "Week Skin Start At"
    char weekBackground[kTextSize] = {};  // "7 Days Background"
    char weekSkin[kTextSize] = {};        // "7 Days Skin"
    char todayBackground[kTextSize] = {}; // "Today Background"
    char todayGlass[kTextSize] = {};      // "Today Glass"
    std::int32_t weekOffsetX = 0;         // "WeekOffsetX"
    std::int32_t weekOffsetY = 0;         // "WeekOffsetY"
    char dayIcon[kTextSize] = {};         // "Day Icon"
    char nightIcon[kTextSize] = {};       // "Night Icon"
    std::int32_t daysStartHour = 6;       // "Days Start Hour"
    std::int32_t nightsStartHour = 18;    // "Nights Start Hour"
    std::int32_t dayNightOffsetX = 0;     // "DaysNightsOffsetX"
    std::int32_t dayNightOffsetY = 0;     // "DaysNightsOffsetY"
    std::int32_t dayNightPosition = 0;    // "Day and Night Position": 0 front, 1 behind

    // Page "Тема" and the picture pages.
    bool useSmartSearch = true;              // "Use Smart Skins Search*"
    std::int32_t offsetX = 10;               // "OffsetX"
    std::int32_t offsetY = 10;               // "OffsetY"
    std::int32_t kerning = 0;                // "Kerning"
    char kerningSkin[kTextSize] = {};        // "Kerning Skin"
    char mainSkin[kTextSize] = {};           // "Main Skin"
    char glassSkin[kTextSize] = {};          // "Glass Skin"
    char taskbarSkin[kTextSize] = {};        // "Taskbar Skin" (or the borrowed name)
    std::int32_t taskOffset = 0;             // "TaskOffset", 0 outside the taskbar
    char numberSkin[10][kTextSize] = {};     // "Number 0 Skin", "Number 1 Skin*".."Number 9 Skin*"
    char noNumberSkin[kTextSize] = {};       // "No Number Skin*"
    char dotsSkin[kTextSize] = {};           // "Dots Skin*"
    char noDotsSkin[kTextSize] = {};         // "No Dots Skin*"
    char commaSkin[kTextSize] = {};          // "Comma Skin*"
    char amSkin[kTextSize] = {};             // "AM Skin*"
    char pmSkin[kTextSize] = {};             // "PM Skin*"
    char h24Skin[kTextSize] = {};            // "24H Skin*"
    std::int32_t h24OffsetX = 0;             // "24HOffsetX"
    std::int32_t h24OffsetY = 0;             // "24HOffsetY"
    char leftSideSkin[kTextSize] = {};       // "Left Side Skin*"
    char rightSideSkin[kTextSize] = {};      // "Right Side Skin*"
    char secondSkin[10][kTextSize] = {};     // "Second 0 Skin*".."Second 9 Skin*"
    char decorativeSkin[10][kTextSize] = {}; // "Decorative 0 Skin*".."Decorative 9 Skin*"
    std::int32_t secOffsetX = 0;             // "SecOffsetX"
    std::int32_t secOffsetY = 0;             // "SecOffsetY"
    std::int32_t decOffsetX = 0;             // "DecOffsetX"
    std::int32_t decOffsetY = 0;             // "DecOffsetY"

    // State kept between runs.
    bool stayVisible = false;     // kKeyStayVisible
    bool say24H = true;           // kKeySay24H, kKey24HoursFormat when absent
    bool savedTalked = true;      // kKeyTalked
    bool savedPlayedChime = true; // kKeyPlayedChime
    std::int32_t langCache = 0;   // kKeyLangCache
    bool alarmPlaying = false;    // kKeyAlarmPlaying

    // Derived.
    std::string timeFormat;             // the effective format of the text time
    std::int32_t clockTransparency = 1; // kKeyTransparency + 1; 0 where layering is given up
    std::int32_t calendarTransparency = 1;
    HostFont textFont{};    // kKeyTextFont at three times its size, for the alpha text
    HostFont measureFont{}; // kKeyTextFont at its size, live only while the face is measured
    bool weekBoxShown = false;
    bool monthShown = false;
    bool yearShown = false;
    std::int32_t daysCellWidth = 0;
    std::int32_t daysCellHeight = 0;
    std::int32_t weekBoxCellWidth = 0;
    std::int32_t taskbarThickness = 0;
    bool fallbackLook = false; // no skin to draw: a plain text clock
    std::string alarmListPath; // "Alarms.plc" in the plugins folder
    std::int32_t clockWidth = 0;
    std::int32_t clockHeight = 0;
    FaceGeometry faceGeometry; // the face's layout beside its size
};

// 0xRRGGBB as stored to the platform's 0x00BBGGRR.
std::uint32_t ConvertColour(std::uint32_t stored);

} // namespace tw
