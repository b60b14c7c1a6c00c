// Every key of the plugin's own section, written once. The loader, the settings table and
// every writer name a key through these. In the order of the settings pages, then the run
// state kept between starts, then the numbered keys.
#pragma once

namespace tw {

// The host finds a value by this text, so a renamed key loses what users have stored and its field
// falls back to the default. CheckTaskbarFit writes kPlaceNormal here when the face is too tall: a
// taskbar 30 thick takes a face of 36 (180 <= 180), but not one of 37 (185 > 180).
inline constexpr char kKeyClockZOrder[] = "Clock Z-Order";
inline constexpr char kKeyXPos[] = "XPos";
inline constexpr char kKeyYPos[] = "YPos";
// CorrectGhostInTaskbar changes only the loaded field, so a ghost lock stored here survives and
// applies again once the clock is loaded outside the taskbar.
inline constexpr char kKeyLockMode[] = "Lock Mode";
inline constexpr char kKeyTrayIcon[] = "Tray Icon";
inline constexpr char kKeyTaskbarPosition[] = "Taskbar Position";
inline constexpr char kKeyTaskbarPriority[] = "Taskbar Priority";
inline constexpr char kKey24HoursFormat[] = "24 Hours Format";
// The single "s" at the end of the first word is part of the stored key; another spelling would
// name a different key.
inline constexpr char kKeySuppresZeros[] = "Suppres Zeros";
inline constexpr char kKeyBlinking[] = "Blinking";
inline constexpr char kKeyShowSeconds[] = "Show Seconds";
inline constexpr char kKeyAMPMPosition[] = "AM/PM Position";
inline constexpr char kKeySayTime[] = "Say Time";
// CheckCalendarPicture stores kCalendarNever here when the background picture didn't load, so the
// message isn't repeated at the next start. The range check of this key waits until the read batch
// is closed.
inline constexpr char kKeyShowBuildInCalendar[] = "Show Build-in Calendar";
// Range-checked only by ApplyDeferredChecks, so the loaded field may hold any integer until that
// has run.
inline constexpr char kKeyCalendarZOrder[] = "Calendar Z-Order";
inline constexpr char kKeyCalendarXPos[] = "Calendar XPos";
inline constexpr char kKeyCalendarYPos[] = "Calendar YPos";
inline constexpr char kKeyCalendarLockMode[] = "Calendar Lock Mode";
// Also checked only after the batch is closed; code that indexes by this day must not run earlier.
// kKeyWeekSkinStartAt is a separate setting.
inline constexpr char kKeyWeekStartAt[] = "Week Start At";
inline constexpr char kKeyWeekendDays[] = "Weekend Days";
inline constexpr char kKeyDaysOfWeekShow[] = "Days of Week Show";
inline constexpr char kKeyCalendarBackground[] = "Calendar Background";
inline constexpr char kKeyCalendarGlass[] = "Calendar Glass";
inline constexpr char kKeyCurrentDayBackground[] = "Current Day Background";
inline constexpr char kKeyCurrentDayGlass[] = "Current Day Glass";
inline constexpr char kKeyDaysBox[] = "Days Box";
inline constexpr char kKeyWeekBox[] = "Week Box";
inline constexpr char kKeyMonthPosXY[] = "Month PosXY";
inline constexpr char kKeyYearPosXY[] = "Year PosXY";
inline constexpr char kKeyDaysFont[] = "Days Font";
inline constexpr char kKeyDaysColor[] = "Days Color";
// Easily confused with kKeyDaysOffOfTheWeekColor, whose text differs only by "of the Week"; the
// two are stored independently.
inline constexpr char kKeyDaysOffColor[] = "Days Off Color";
inline constexpr char kKeyTodayFont[] = "Today Font";
inline constexpr char kKeyTodayColor[] = "Today Color";
inline constexpr char kKeyShowGrayedDays[] = "Show Grayed Days";
inline constexpr char kKeyGrayedDaysColor[] = "Grayed Days Color";
inline constexpr char kKeyDaysOfTheWeekFont[] = "Days of the Week Font";
inline constexpr char kKeyDaysOfTheWeekColor[] = "Days of the Week Color";
inline constexpr char kKeyDaysOffOfTheWeekColor[] = "Days Off of the Week Color";
inline constexpr char kKeyDaysAndWeekShadow[] = "Days and Week Shadow";
inline constexpr char kKeyDaysAndWeekShadowColor[] = "Days and Week Shadow Color";
inline constexpr char kKeyMonthFont[] = "Month Font";
inline constexpr char kKeyMonthColor[] = "Month Color";
inline constexpr char kKeyYearFont[] = "Year Font";
inline constexpr char kKeyYearColor[] = "Year Color";
inline constexpr char kKeyMonthAndYearShadow[] = "Month and Year Shadow";
inline constexpr char kKeyMonthAndYearShadowColor[] = "Month and Year Shadow Color";
// The value 1 asks for a theme background. With a text face and no main picture loaded, it makes
// NeedsFallbackLook return true.
inline constexpr char kKeyBackgroundType[] = "Background Type";
inline constexpr char kKeyBackgroundColor[] = "Background Color";
// Selects which test NeedsFallbackLook applies without a main picture: a text face depends on the
// background type, a picture face on digit 0.
inline constexpr char kKeyShowTextTime[] = "Show Text Time";
// The fallback look replaces the loaded format with "h:nn:ss am/pm" but leaves the text stored
// here alone.
inline constexpr char kKeyUserTimeFormat[] = "User Time Format";
inline constexpr char kKeyTextFont[] = "Text Font";
inline constexpr char kKeyTextColor[] = "Text Color";
inline constexpr char kKeyShadow[] = "Shadow";
inline constexpr char kKeyShadowColor[] = "Shadow Color";
inline constexpr char kKeyShadowDeep[] = "Shadow Deep";
// Written without spaces, unlike most of the keys around it; the other offset keys follow the same
// form. The value is added to the horizontal centre of the text line, so a larger one moves the
// text right.
inline constexpr char kKeyTextOffsetX[] = "TextOffsetX";
inline constexpr char kKeyTextOffsetY[] = "TextOffsetY";
inline constexpr char kKeyBorderColor[] = "Border Color";
inline constexpr char kKeyBorderWidth[] = "Border Width";
inline constexpr char kKeyPlayChimes[] = "Play Chimes";
inline constexpr char kKeyChimeIcon[] = "Chime Icon";
inline constexpr char kKeyChimeOffsetX[] = "ChimeOffsetX";
inline constexpr char kKeyChimeOffsetY[] = "ChimeOffsetY";
inline constexpr char kKeyChimePosition[] = "Chime Position";
inline constexpr char kKeyChimeWaveFile[] = "Chime Wave File";
inline constexpr char kKeyAlarmIcon[] = "Alarm Icon";
inline constexpr char kKeyAlarmOffsetX[] = "AlarmOffsetX";
inline constexpr char kKeyAlarmOffsetY[] = "AlarmOffsetY";
inline constexpr char kKeyAlarmPosition[] = "Alarm Position";
inline constexpr char kKeyAlarmWaveFile[] = "Alarm Wave File";
inline constexpr char kKeyWeekSkinStartAt[] = "Week Skin Start At";
inline constexpr char kKey7DaysBackground[] = "7 Days Background";
// When this is the only week picture, the face shows today's cell alone instead of a row of seven.
inline constexpr char kKey7DaysSkin[] = "7 Days Skin";
inline constexpr char kKeyTodayBackground[] = "Today Background";
inline constexpr char kKeyTodayGlass[] = "Today Glass";
inline constexpr char kKeyWeekOffsetX[] = "WeekOffsetX";
inline constexpr char kKeyWeekOffsetY[] = "WeekOffsetY";
inline constexpr char kKeyDayIcon[] = "Day Icon";
inline constexpr char kKeyNightIcon[] = "Night Icon";
inline constexpr char kKeyDaysStartHour[] = "Days Start Hour";
inline constexpr char kKeyNightsStartHour[] = "Nights Start Hour";
inline constexpr char kKeyDaysNightsOffsetX[] = "DaysNightsOffsetX";
inline constexpr char kKeyDaysNightsOffsetY[] = "DaysNightsOffsetY";
inline constexpr char kKeyDayAndNightPosition[] = "Day and Night Position";
// The star is part of the key's text and must be passed to the host with it; it isn't a wildcard
// added by the loader.
inline constexpr char kKeyUseSmartSkinsSearch[] = "Use Smart Skins Search*";
inline constexpr char kKeyOffsetX[] = "OffsetX";
inline constexpr char kKeyOffsetY[] = "OffsetY";
inline constexpr char kKeyKerning[] = "Kerning";
inline constexpr char kKeyKerningSkin[] = "Kerning Skin";
// Once this picture loads, NeedsFallbackLook returns false whatever the digit pictures and the
// background type are.
inline constexpr char kKeyMainSkin[] = "Main Skin";
inline constexpr char kKeyGlassSkin[] = "Glass Skin";
inline constexpr char kKeyTaskbarSkin[] = "Taskbar Skin";
inline constexpr char kKeyTaskOffset[] = "TaskOffset";
inline constexpr char kKeyNoNumberSkin[] = "No Number Skin*";
inline constexpr char kKeyDotsSkin[] = "Dots Skin*";
inline constexpr char kKeyNoDotsSkin[] = "No Dots Skin*";
inline constexpr char kKeyCommaSkin[] = "Comma Skin*";
inline constexpr char kKeyAMSkin[] = "AM Skin*";
inline constexpr char kKeyPMSkin[] = "PM Skin*";
inline constexpr char kKey24HSkin[] = "24H Skin*";
// The offset keys of this picture carry no star, although the key of the picture itself does.
inline constexpr char kKey24HOffsetX[] = "24HOffsetX";
inline constexpr char kKey24HOffsetY[] = "24HOffsetY";
inline constexpr char kKeyLeftSideSkin[] = "Left Side Skin*";
inline constexpr char kKeyRightSideSkin[] = "Right Side Skin*";
inline constexpr char kKeySecOffsetX[] = "SecOffsetX";
inline constexpr char kKeySecOffsetY[] = "SecOffsetY";
inline constexpr char kKeyDecOffsetX[] = "DecOffsetX";
inline constexpr char kKeyDecOffsetY[] = "DecOffsetY";
inline constexpr char kKeyVoiceLanguage[] = "Voice Language";
inline constexpr char kKeyTransparency[] = "Transparency";
inline constexpr char kKeyStayVisible[] = "Stay Visible";
inline constexpr char kKeySay24H[] = "Say24H";
inline constexpr char kKeyTalked[] = "Talked";
inline constexpr char kKeyPlayedChime[] = "PlayedChime";
inline constexpr char kKeyLangCache[] = "LangCache";
inline constexpr char kKeyAlarmPlaying[] = "AlarmPlaying";

// "Number 0 Skin" is the template of the smart skin search, so it has no star.
inline constexpr const char* const kKeyNumberSkin[10] = {
    "Number 0 Skin",  "Number 1 Skin*", "Number 2 Skin*", "Number 3 Skin*", "Number 4 Skin*",
    "Number 5 Skin*", "Number 6 Skin*", "Number 7 Skin*", "Number 8 Skin*", "Number 9 Skin*"};
// The index is the digit shown in the key. All ten have a star here, while entry 0 of
// kKeyNumberSkin has none, so a key can't be built from one pattern for both arrays.
inline constexpr const char* const kKeySecondSkin[10] = {
    "Second 0 Skin*", "Second 1 Skin*", "Second 2 Skin*", "Second 3 Skin*", "Second 4 Skin*",
    "Second 5 Skin*", "Second 6 Skin*", "Second 7 Skin*", "Second 8 Skin*", "Second 9 Skin*"};
// The index is the frame number, from 0 to 9. The highest frame in use is kept in
// FaceGeometry::decorativeLast, where 0 means no animation.
inline constexpr const char* const kKeyDecorativeSkin[10] = {
    "Decorative 0 Skin*", "Decorative 1 Skin*", "Decorative 2 Skin*", "Decorative 3 Skin*",
    "Decorative 4 Skin*", "Decorative 5 Skin*", "Decorative 6 Skin*", "Decorative 7 Skin*",
    "Decorative 8 Skin*", "Decorative 9 Skin*"};
// The three keys of each of the ten alarms.
inline constexpr const char* const kKeyAlarmSwitch[10] = {
    "Play Alarm 0", "Play Alarm 1", "Play Alarm 2", "Play Alarm 3", "Play Alarm 4",
    "Play Alarm 5", "Play Alarm 6", "Play Alarm 7", "Play Alarm 8", "Play Alarm 9"};
// The same index must be used in all three alarm arrays: alarm 3 is "Play Alarm 3", "Alarm 3 Time
// (24H Format)" and "Message 3". The bracketed words are part of the key, not a remark for the
// reader.
inline constexpr const char* const kKeyAlarmTime[10] = {
    "Alarm 0 Time (24H Format)", "Alarm 1 Time (24H Format)", "Alarm 2 Time (24H Format)",
    "Alarm 3 Time (24H Format)", "Alarm 4 Time (24H Format)", "Alarm 5 Time (24H Format)",
    "Alarm 6 Time (24H Format)", "Alarm 7 Time (24H Format)", "Alarm 8 Time (24H Format)",
    "Alarm 9 Time (24H Format)"};
// These keys don't contain the word "Alarm", so only the index ties a message to its alarm.
// Reordering one array alone would pair messages with the wrong times.
inline constexpr const char* const kKeyAlarmMessage[10] = {
    "Message 0", "Message 1", "Message 2", "Message 3", "Message 4",
    "Message 5", "Message 6", "Message 7", "Message 8", "Message 9"};

} // namespace tw
