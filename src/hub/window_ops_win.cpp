/*
 * Turns clicks, speech requests and full-screen changes into work on the plugin's windows, picking
 * the needed records out of one PluginState for each call. A click passes through ClickEvent or
 * the timer callback to RunClickSteps, which works the timer first and then speaks or toggles the
 * calendar. Clock redraws build a frame that refers into the state instead of copying it, so the
 * state must outlive the frame. SinkWindows and RestoreTopmost switch fullscreenActive, which
 * holds back the clock's redraws while it is set.
 */
#include "hub/window_ops_win.h"

#include <cstring>

#include "alarms/alarm_ringing_win.h"
#include "calendar/calendar_window_win.h"
#include "hub/plugin_global_win.h"
#include "render/clock_output_win.h"
#include "render/face_tick.h"
#include "sound/talk_task_win.h"
#include "calendar/calendar_placement.h"
#include "clock/click_machine.h"
#include "base/pointer_win.h"
#include "clock/speak_or_stop.h"
#include "base/timer_ids.h"
#include "base/clock_modes.h"
#include "clock/calendar_toggle.h"

namespace tw {

namespace {

// Position and size stay; no activation, owner order untouched.
constexpr UINT kKeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

void RunClickSteps(PluginState& s, const ClickSteps& steps) {
    const TimerWindows windows = TimerWindowsOf(s);
    // The stop runs before the start, so steps that ask for both leave TIMER_CLICK running afresh;
    // in the other order it would end up stopped.
    if (steps.stopTimer)
        StopTimer(s.timers, windows, TIMER_CLICK);
    if (steps.startTimer)
        StartTimer(s.timers, windows, TIMER_CLICK);
    if (steps.speakOrStop)
        SpeakOrStop(s);
    if (steps.toggleCalendar)
        ToggleCalendar(s);
}

} // namespace

ClockFrame ClockFrameOf(PluginState& s, const LocalTime& now) {
    ClockFrame f{s.config,     s.skins,          s.config.faceGeometry, s.render.face,
                 s.render.gdi, s.render.stretch, s.start.host,          s.renderWin};
    f.now = now;
    f.cache = &s.render.faceCache;
    f.cacheWin = &s.renderWin.faceCache;
    {
        // The braces end the lock right after the entries are read, before AnyAlarmRinging is
        // handed the book itself.
        AlarmBookLock board(s.alarmBook);
        f.alarmArmed = AnyAlarmArmed(board.Entries());
    }
    f.anyAlarmRinging = AnyAlarmRinging(s.alarmBook);
    return f;
}

TimerWindows TimerWindowsOf(const PluginState& s) {
    return {s.clockWin.window, s.calendarWin.window};
}

void RedrawClockAt(PluginState& s, const LocalTime& now) {
    ClockFrame frame = ClockFrameOf(s, now);
    // A drag holds redraws just as a full-screen application does: with either flag set,
    // RedrawClock returns without drawing.
    RedrawClock(s.clock.layered, s.clock.fullscreenActive || s.clock.dragging, s.clockWin.window,
                frame);
}

CalendarFrame CalendarFrameOf(PluginState& s) {
    return {s.config, s.skins, s.calendar, s.render.gdi, s.start.host, s.renderWin};
}

void RedrawCalendarNow(PluginState& s) {
    CalendarFrame frame = CalendarFrameOf(s);
    RedrawCalendar(s.calendarWindow, s.calendarWin.window, s.clock.fullscreenActive, frame);
}

void ShowClock(ClockWindowState& clock, HWND window) {
    if (clock.visible)
        return;
    // Shown without activation, so the window the user is typing in keeps the focus.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    clock.visible = true;
}

void HideClock(ClockWindowState& clock, HWND window) {
    if (!clock.visible)
        return;
    ShowWindow(window, SW_HIDE);
    clock.visible = false;
}

void PlaceCalendar(PluginState& s) {
    const ClockConfig& c = s.config;
    CalendarPlacementInputs in;
    in.showCalendar = c.showCalendar;
    in.clockZOrder = c.clockZOrder;
    in.stayVisible = c.stayVisible;
    in.clockDragging = s.clock.dragging;
    // When the calendar does not follow the clock or has no window, the stored clock rectangle and
    // calendar position stay untouched.
    if (!CalendarFollowsClock(in) || s.calendarWin.window == nullptr)
        return;
    // 2.
    s.clock.rect = WindowRectOf(s.clockWin.window);
    in.clockRect = s.clock.rect;
    in.xPos = c.xPos;
    in.yPos = c.yPos;
    in.clockWidth = c.clockWidth;
    in.clockHeight = c.clockHeight;
    // The calendar is as large as its background picture.
    in.calendarWidth = s.skins.calendarBackground.width;
    in.calendarHeight = s.skins.calendarBackground.height;
    in.taskbarThickness = c.taskbarThickness;
    // Without a settings record, taskbarEdge keeps the default of CalendarPlacementInputs.
    if (const auto* settings = static_cast<const HostSettingsRecord*>(s.start.host.hostSettings))
        in.taskbarEdge = settings->taskbarEdge;
    in.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    in.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    in.calendarX = c.calendarXPos;
    in.calendarY = c.calendarYPos;
    const auto at = PlaceCalendarAt(in);
    if (!at)
        return;
    // 5.
    MoveWindow(s.calendarWin.window, at->x, at->y, in.calendarWidth, in.calendarHeight, TRUE);
    // The new position goes into the config before the redraw, whose frame is built from that
    // config. This changes the values in memory only.
    s.config.calendarXPos = at->x;
    s.config.calendarYPos = at->y;
    RedrawCalendarNow(s);
    // Posted, not sent, so this call does not wait for the calendar window to handle the end of
    // the move.
    PostMessageA(s.calendarWin.window, WM_EXITSIZEMOVE, 0, 0);
}

void ToggleCalendar(PluginState& s) {
    // Placing comes first, so a calendar about to be shown is already in position and does not
    // jump after it appears.
    PlaceCalendar(s);
    const CalendarToggle toggle =
        DecideToggleCalendar(s.config.showCalendar, s.calendarWindow.visible);
    if (toggle.hide)
        HideCalendarWindow(s.calendarWindow, s.calendarWin.window);
    if (toggle.show)
        ShowCalendarWindow(s.calendarWindow, s.calendarWin.window);
    if (toggle.clearStayVisible)
        s.config.stayVisible = false; // in memory
}

void StartTalk(PluginState& s, bool chime, bool speak) {
    TalkJobWin job;
    job.job = MakeTalkJobNow(chime, speak, s.scheduler);
    // The job carries the addresses of the talk flags and the voice pack, so both records must
    // stay alive while the task uses them.
    job.flags = &s.talk;
    job.pack = &s.voice;
    job.module = s.sound.pack.module;
    job.clock = s.clockWin.window;
    // The length is bounded by the array's size, so a name that fills it without a terminator is
    // not read past its end.
    job.chimeFile.assign(s.config.chimeWaveFile,
                         strnlen(s.config.chimeWaveFile, sizeof s.config.chimeWaveFile));
    StartTalkTask(s.threads.talk, s.sound.talkJob, job, s.threads.voiceLoad != nullptr);
}

void SpeakOrStop(PluginState& s) {
    switch (DecideSpeakOrStop(s.talk.resourceCacheReady, s.clock.justStarted, s.talk.talkBusy,
                              AnyAlarmRinging(s.alarmBook))) {
        case SpeakAction::Nothing: return;
        case SpeakAction::StopTalking: StopTalking(s.talk); return;
        case SpeakAction::StopAlarmsThenSpeak:
            // Ringing alarms are stopped before the new speech starts. Both speaking cases pass
            // chime false and speak true: a request by hand never plays the chime.
            StopAlarms(s.alarmBook, s.alarmsWin, s.start.host,
                       static_cast<HINSTANCE>(s.start.instance));
            StartTalk(s, false, true);
            return;
        case SpeakAction::Speak: StartTalk(s, false, true); return;
    }
}

void ClickEvent(PluginState& s) {
    RunClickSteps(s, DecideClickEvent(s.clock.clickPending, TimerRuns(s.timers, TIMER_CLICK)));
}

void CALLBACK ClickDecisionTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (!PluginExists())
        return;
    PluginState& s = Plugin();
    // Unlike ClickEvent, the timer's decision also takes the dragging flag. The callback gets no
    // state of its own, hence the existence test before the global is used.
    RunClickSteps(
        s, DecideClick(s.clock.clickPending, TimerRuns(s.timers, TIMER_CLICK), s.clock.dragging));
}

void SinkWindows(PluginState& s) {
    SetWindowPos(s.clockWin.window, HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace);
    if (s.calendarWin.window != nullptr)
        SetWindowPos(s.calendarWin.window, HWND_BOTTOM, 0, 0, 0, 0, kKeepPlace);
    // From here RedrawClockAt is held, until RestoreTopmost clears the flag.
    s.clock.fullscreenActive = true;
}

void RestoreTopmost(PluginState& s, const LocalTime& now) {
    // Cleared before the redraws below, which would otherwise be held and leave the old picture
    // standing.
    s.clock.fullscreenActive = false;
    // A window in another mode is not raised here; it keeps the place in the order it has now, but
    // is redrawn all the same.
    if (s.config.clockZOrder == kPlaceOnTop)
        SetWindowPos(s.clockWin.window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    RedrawClockAt(s, now);
    if (s.calendarWin.window != nullptr && s.config.calendarZOrder == kPlaceOnTop)
        SetWindowPos(s.calendarWin.window, HWND_TOPMOST, 0, 0, 0, 0, kKeepPlace);
    RedrawCalendarNow(s);
}

} // namespace tw
