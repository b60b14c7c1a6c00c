// Every setting of the plugin, one field per configuration key, with the
// values derived from them while loading. The initial values are the
// loader's defaults; LoadClockConfig (config_loader.h) fills the record.
#pragma once

#include <cstdint>
#include <string>

#include "base/clock_modes.h"
#include "config/config_names.h"
#include "base/fixed_text.h"
#include "TorvaneSDK.h"
#include "config/face_geometry_record.h"

namespace tw {

// The size of the texts' fixed buffers, by its older name.
constexpr int kTextSize = kFixedTextSize;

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
    std::int32_t showCalendar = kCalendarOnHover; // kKeyShowBuildInCalendar
    std::int32_t calendarZOrder = kPlaceNormal;   // kKeyCalendarZOrder
    std::int32_t calendarXPos = 290;              // kKeyCalendarXPos
    std::int32_t calendarYPos = 230;              // kKeyCalendarYPos
    std::int32_t calendarLockMode = kLockLocked;  // kKeyCalendarLockMode
    std::int32_t weekStartAt = 1;                 // kKeyWeekStartAt: 0 Monday, 1 Sunday
    std::int32_t weekendDays = 1;                 // kKeyWeekendDays
    std::int32_t daysOfWeekShow = 1;              // kKeyDaysOfWeekShow
    FixedText calendarBackground = {};            // kKeyCalendarBackground
    FixedText calendarGlass = {};                 // kKeyCalendarGlass
    FixedText currentDayBackground = {};          // kKeyCurrentDayBackground
    FixedText currentDayGlass = {};               // kKeyCurrentDayGlass
    HostRect daysBox{};                           // kKeyDaysBox
    HostRect weekBox{};                           // kKeyWeekBox
    HostPoint monthPos{};                         // kKeyMonthPosXY
    HostPoint yearPos{};                          // kKeyYearPosXY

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
    std::int32_t backgroundType = 1;          // kKeyBackgroundType: 0 colour, 1 skin, 2 none
    std::uint32_t backgroundColor = 0xEEEEEE; // kKeyBackgroundColor, held as read
    bool showTextTime = false;                // kKeyShowTextTime
    FixedText userTimeFormat = {};            // kKeyUserTimeFormat
    HostFont textFontSetting{};               // kKeyTextFont at its configured size
    std::uint32_t textColor = 0x555555;       // kKeyTextColor
    bool shadow = true;                       // kKeyShadow
    std::uint32_t shadowColor = 0x888888;     // kKeyShadowColor
    std::int32_t shadowDeep = 1;              // kKeyShadowDeep
    std::int32_t textOffsetX = 0;             // kKeyTextOffsetX
    std::int32_t textOffsetY = 0;             // kKeyTextOffsetY
    std::uint32_t borderColor = 0x555555;     // kKeyBorderColor, held as read
    std::int32_t borderWidth = 1;             // kKeyBorderWidth

    // Page "Сигналы и Будильники".
    std::int32_t playChimes = 1;    // kKeyPlayChimes
    FixedText chimeIcon = {};       // kKeyChimeIcon
    std::int32_t chimeOffsetX = 0;  // kKeyChimeOffsetX
    std::int32_t chimeOffsetY = 0;  // kKeyChimeOffsetY
    std::int32_t chimePosition = 0; // kKeyChimePosition
    FixedText chimeWaveFile = {};   // kKeyChimeWaveFile
    FixedText alarmIcon = {};       // kKeyAlarmIcon
    std::int32_t alarmOffsetX = 0;  // kKeyAlarmOffsetX
    std::int32_t alarmOffsetY = 0;  // kKeyAlarmOffsetY
    std::int32_t alarmPosition = 0; // kKeyAlarmPosition
    FixedText alarmWaveFile = {};   // kKeyAlarmWaveFile

    // Page "Неделя, Дни и Ночи".
    std::int32_t weekSkinStartAt = 1;  // kKeyWeekSkinStartAt
    FixedText weekBackground = {};     // kKey7DaysBackground
    FixedText weekSkin = {};           // kKey7DaysSkin
    FixedText todayBackground = {};    // kKeyTodayBackground
    FixedText todayGlass = {};         // kKeyTodayGlass
    std::int32_t weekOffsetX = 0;      // kKeyWeekOffsetX
    std::int32_t weekOffsetY = 0;      // kKeyWeekOffsetY
    FixedText dayIcon = {};            // kKeyDayIcon
    FixedText nightIcon = {};          // kKeyNightIcon
    std::int32_t daysStartHour = 6;    // kKeyDaysStartHour
    std::int32_t nightsStartHour = 18; // kKeyNightsStartHour
    std::int32_t dayNightOffsetX = 0;  // kKeyDaysNightsOffsetX
    std::int32_t dayNightOffsetY = 0;  // kKeyDaysNightsOffsetY
    std::int32_t dayNightPosition = 0; // kKeyDayAndNightPosition: 0 front, 1 behind

    // Page "Тема" and the picture pages.
    bool useSmartSearch = true;        // kKeyUseSmartSkinsSearch
    std::int32_t offsetX = 10;         // kKeyOffsetX
    std::int32_t offsetY = 10;         // kKeyOffsetY
    std::int32_t kerning = 0;          // kKeyKerning
    FixedText kerningSkin = {};        // kKeyKerningSkin
    FixedText mainSkin = {};           // kKeyMainSkin
    FixedText glassSkin = {};          // kKeyGlassSkin
    FixedText taskbarSkin = {};        // kKeyTaskbarSkin (or the borrowed name)
    std::int32_t taskOffset = 0;       // kKeyTaskOffset, 0 outside the taskbar
    FixedText numberSkin[10] = {};     // kKeyNumberSkin[0], kKeyNumberSkin[1]..kKeyNumberSkin[9]
    FixedText noNumberSkin = {};       // kKeyNoNumberSkin
    FixedText dotsSkin = {};           // kKeyDotsSkin
    FixedText noDotsSkin = {};         // kKeyNoDotsSkin
    FixedText commaSkin = {};          // kKeyCommaSkin
    FixedText amSkin = {};             // kKeyAMSkin
    FixedText pmSkin = {};             // kKeyPMSkin
    FixedText h24Skin = {};            // kKey24HSkin
    std::int32_t h24OffsetX = 0;       // kKey24HOffsetX
    std::int32_t h24OffsetY = 0;       // kKey24HOffsetY
    FixedText leftSideSkin = {};       // kKeyLeftSideSkin
    FixedText rightSideSkin = {};      // kKeyRightSideSkin
    FixedText secondSkin[10] = {};     // kKeySecondSkin[0]..kKeySecondSkin[9]
    FixedText decorativeSkin[10] = {}; // kKeyDecorativeSkin[0]..kKeyDecorativeSkin[9]
    std::int32_t secOffsetX = 0;       // kKeySecOffsetX
    std::int32_t secOffsetY = 0;       // kKeySecOffsetY
    std::int32_t decOffsetX = 0;       // kKeyDecOffsetX
    std::int32_t decOffsetY = 0;       // kKeyDecOffsetY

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
