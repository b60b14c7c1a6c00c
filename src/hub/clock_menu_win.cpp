/*
 * Builds the clock's popup menu, shows it from the clock or the tray, and carries out the chosen
 * command. A snapshot of the state is taken first and the menu is made from that alone. The choice
 * is not returned by the tracking call but reaches the clock as WM_COMMAND, whose handler calls
 * RunClockCommand. While a menu is open its message loop can let the plugin stop, so both show
 * functions check that the same run still exists before they write to the state again.
 */
#include "hub/clock_menu_win.h"

#include <cstring>

#include "alarms/alarm_ringing_win.h"
#include "calendar/calendar_window_win.h"
#include "base/clock_modes.h"
#include "config/config_names.h"
#include "config/config_port_win.h"
#include "config/file_port_win.h"
#include "config/key_names.h"
#include "config/plugin_info_win.h"
#include "config/setting_writers.h"
#include "hub/plugin_global_win.h"
#include "base/plugin_message_win.h"
#include "sound/talk_task_win.h"
#include "st_api.h"
#include "hub/alarm_ops_win.h"
#include "clock/clock_menu.h"
#include "base/pointer_win.h"
#include "base/popup_menu_win.h"
#include "hub/voice_ops_win.h"
#include "hub/window_ops_win.h"
#include "clock/calendar_toggle.h"
#include "clock/speak_or_stop.h"

namespace tw {

namespace {

// The texts handed to the host: 263 bytes, as the host reads them.
constexpr std::size_t kHostTextSize = 263;

ClockMenuSnapshot TakeMenuSnapshot(PluginState& s) {
    ClockMenuSnapshot snapshot;
    snapshot.voiceLoaded = s.talk.voiceLoaded;
    snapshot.showCalendar = s.config.showCalendar;
    snapshot.calendarVisible = s.calendarWindow.visible;
    snapshot.playChimes = s.config.playChimes;
    snapshot.sayTime = s.config.sayTime;
    snapshot.say24H = s.config.say24H;
    snapshot.voiceLanguage = s.config.voiceLanguage;
    snapshot.langCache = s.config.langCache;
    snapshot.shiftHeld = ShiftHeld();
    snapshot.alarmSetupOpen = s.alarmsWin.setupDialogWindow != nullptr;
    {
        // The inner block releases the alarm book as soon as the entries are copied, so the lock
        // is not held during the search for installed languages below.
        AlarmBookLock board(s.alarmBook);
        snapshot.alarms = board.Entries();
    }
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        snapshot.languageNames[i] = VoiceLanguageEntryForHost(i);
    HostFilePort files(s.start.host);
    snapshot.installed = FindInstalledLanguages(files);
    return snapshot;
}

// The menu is built while `menuOpen` is set, so the hit test leaves the
// clock where it is meanwhile.
HMENU BuildClockMenu(PluginState& s) {
    // Set before the snapshot is taken; DestroyClockMenu clears it. The call below goes to the
    // overload that takes a snapshot, not back to this function.
    s.menus.open = true;
    return MakePopupMenu(BuildClockMenu(TakeMenuSnapshot(s)));
}

void DestroyClockMenu(PluginState* before, HWND clock, HMENU menu) {
    DestroyMenu(menu); // and every submenu in it
    // After a stop, `before` may point to a state that is gone, so the flag is cleared only for
    // the same run.
    if (SameRunAfterMenu(before, clock))
        before->menus.open = false;
}

void SendHostText(const PluginState& s, UINT message, const char* text) {
    // Zeroed and then filled with at most 262 characters, so the text ends in a terminator even
    // when it is cut. A null text goes out as an empty string.
    char buffer[kHostTextSize] = {};
    if (text != nullptr)
        std::strncpy(buffer, text, kHostTextSize - 1);
    SendMessageA(AsWindow(s.start.host.hostWindow), message, 0, reinterpret_cast<LPARAM>(buffer));
}

void OpenPluginSettings(const PluginState& s) {
    std::string text = "/";
    // The identifier is cut to 261 characters: with the slash that makes 262, and the terminator
    // brings it to the 263 bytes of SendHostText's buffer. Without a record or an identifier the
    // host gets "/" alone.
    if (const auto* record = static_cast<const HostPluginRecord*>(s.start.host.pluginEntry))
        if (record->identifier != nullptr)
            text.append(record->identifier, strnlen(record->identifier, kHostTextSize - 2));
    SendHostText(s, HOST_OPEN_SETTINGS, text.c_str());
}

void SayNow(PluginState& s) {
    // Speech in progress and ringing alarms both turn the command into a stop. The time is spoken
    // when neither applies, or when StopIfRinging finds that there was nothing left to stop.
    switch (DecideSayNow(s.talk.talkBusy, AnyAlarmRinging(s.alarmBook))) {
        case SayNowAction::StopTalking: StopTalking(s.talk); return;
        case SayNowAction::SilenceAlarms:
            // The ringing may have ended since it was looked at.
            if (StopIfRinging(s.alarmBook, s.alarmsWin, s.start.host,
                              static_cast<HINSTANCE>(s.start.instance)))
                return;
            StartTalk(s, false, true);
            return;
        case SayNowAction::Speak: StartTalk(s, false, true); return;
    }
}

void OnCalendarCommand(PluginState& s) {
    switch (DecideCalendarCommand(s.config.showCalendar)) {
        case CalendarCommandAction::Toggle: ToggleCalendar(s); return;
        case CalendarCommandAction::Hide:
            HideCalendarWindow(s.calendarWindow, s.calendarWin.window);
            // Changed in memory only; unlike Say24H, no setting is written here.
            s.config.stayVisible = false;
            return;
    }
}

} // namespace

void ShowClockMenu(PluginState& s, POINT cursor) {
    PluginState* run = &s;
    HWND clock = s.clockWin.window;
    // The calendar shown by hovering stays while the menu is open.
    BeginClockMenu(s.menus, s.config.stayVisible);
    HMENU menu = BuildClockMenu(s);
    if (menu != nullptr)
        TrackPopupMenu(menu, 0, cursor.x, cursor.y, 0, clock, nullptr);
    DestroyClockMenu(run, clock, menu);
    if (SameRunAfterMenu(run, clock))
        EndClockMenu(s.menus, s.config.stayVisible);
}

void ShowTrayMenu(PluginState& s) {
    PluginState* run = &s;
    HWND clock = s.clockWin.window;
    // Copied, not referenced: the host's windows are still needed after the menu closes, when `s`
    // may no longer exist.
    const HostInfo host = s.start.host;
    HWND hostWindow = AsWindow(host.hostWindow);
    HWND taskbar = AsWindow(host.taskbarWindow);
    HMENU menu = BuildClockMenu(s);
    // The command that follows sets kKeyStayVisible back to the value saved
    // here; the one a right click saved may be long out of date.
    BeginTrayMenu(s.menus, s.config.stayVisible);
    SetForeWndFix(taskbar, host.osVersion);
    SetFocus(clock);
    POINT cursor = {};
    GetCursorPos(&cursor);
    TPMPARAMS around = {};
    around.cbSize = sizeof around;
    // The taskbar's rectangle is the area the menu must not cover, so it opens beside the taskbar
    // instead of over it.
    GetWindowRect(taskbar, &around.rcExclude);
    SendMessageA(hostWindow, HOST_MODAL_BEGIN, 0, 0);
    // OnCancelMode reads this flag, so it is set just before tracking begins and taken back right
    // after.
    s.clock.trayMenuOpen = true;
    if (menu != nullptr)
        TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, clock, &around);
    if (SameRunAfterMenu(run, clock))
        s.clock.trayMenuOpen = false;
    // Sent even if the run has ended, so that the host is not left in its modal state; it uses
    // only the copied window handle.
    SendMessageA(hostWindow, HOST_MODAL_END, 0, 0);
    DestroyClockMenu(run, clock, menu);
    // An empty message to the clock lets the menu's end settle; without it, a tray menu opened
    // next may close at once.
    if (SameRunAfterMenu(run, clock))
        PostMessageA(clock, WM_NULL, 0, 0);
}

void RunClockCommand(PluginState& s, WORD id) {
    const ClockCommand command = DecodeClockCommand(id);
    const HINSTANCE instance = static_cast<HINSTANCE>(s.start.instance);
    // For these kinds the first choice during a ring only silences it, and the command is not
    // carried out. The kind is tested first, so other commands leave the ringing alone.
    if (DroppedWhileRinging(command.kind) &&
        StopIfRinging(s.alarmBook, s.alarmsWin, s.start.host, instance))
        return;
    HostConfigPort config(s.start.host.configSource);
    switch (command.kind) {
        case ClockCommandKind::None: return;
        case ClockCommandKind::PluginSettings: OpenPluginSettings(s); return;
        case ClockCommandKind::TestAlarm: StartAlarmTest(s); return;
        case ClockCommandKind::DateTime: SendHostText(s, HOST_DATE_TIME, nullptr); return;
        case ClockCommandKind::Say24H:
            // Flipped before the write, so that the new value is the one stored.
            s.config.say24H = !s.config.say24H;
            WriteBoolSetting(config, kPluginName, kKeySay24H, s.config.say24H);
            return;
        case ClockCommandKind::Calendar: OnCalendarCommand(s); return;
        case ClockCommandKind::SayNow: SayNow(s); return;
        case ClockCommandKind::AlarmEnable: {
            HostMessagePort messages(s.start.host);
            ToggleAlarm(s.alarmBook, command.index, config, messages);
            return;
        }
        case ClockCommandKind::AlarmSetup: OpenAlarmSetup(s, command.index); return;
        case ClockCommandKind::AlarmDelete: {
            HostMessagePort messages(s.start.host);
            ClearAlarm(s.alarmBook, command.index, config, messages);
            return;
        }
        case ClockCommandKind::Chimes:
            s.config.playChimes = command.index;
            WriteIntSetting(config, kPluginName, kKeyPlayChimes, s.config.playChimes);
            return;
        case ClockCommandKind::SayTime:
            s.config.sayTime = command.index;
            WriteIntSetting(config, kPluginName, kKeySayTime, s.config.sayTime);
            return;
        case ClockCommandKind::VoiceInfo: StartVoiceInfo(s); return;
        case ClockCommandKind::VoiceLanguage:
            // Sets and writes kKeyVoiceLanguage itself.
            StartVoicePackLoad(s, VoiceLanguageEntryForHost(command.index));
            return;
    }
}

} // namespace tw
