// Everything the running plugin holds: one record per subsystem, each in
// its subsystem's folder, the Win32-only parts in their _win records. The
// DLL owns exactly one (its only global); functions take the records they
// read, never this aggregate. All handles are zero while the thing they
// name does not exist.
#pragma once

#include "alarms/alarm_book.h"
#include "alarms/alarm_state.h"
#include "alarms/alarms_win.h"
#include "calendar/calendar_state.h"
#include "calendar/calendar_window_state.h"
#include "calendar/calendar_window_win.h"
#include "config/clock_config.h"
#include "config/skin_set.h"
#include "hub/cost_ledger_win.h"
#include "render/layering.h"
#include "base/start_record.h"
#include "clock/tray_icon_win.h"
#include "base/worker_threads_win.h"
#include "render/render_state.h"
#include "render/render_win.h"
#include "sound/scheduler.h"
#include "sound/sound_win.h"
#include "sound/talk_flags.h"
#include "sound/voice_pack.h"
#include "clock/clock_window_state.h"
#include "clock/clock_window_win.h"
#include "base/menu_state.h"
#include "base/timer_variables.h"

namespace tw {

struct PluginState {
    StartRecord start;
    ClockConfig config;
    SkinSet skins;       // filled by LoadClockConfig
    AlarmBook alarmBook; // the ten alarms and their ring state, shared with the alarm threads
    Layering layering;

    ClockWindowState clock;
    MenuState menus; // the clock's and the calendar's menus alike
    ClockWindowWin clockWin;
    TimerVariables timers;

    RenderState render; // the face between frames
    RenderWin renderWin;

    CalendarState calendar; // the month on show, its names, the last date seen
    CalendarWindowState calendarWindow;
    CalendarWindowWin calendarWin;

    TalkFlags talk;
    VoicePack voice;          // the pack's file and the names it holds
    SchedulerState scheduler; // what the next talk task says, from the last tick
    SoundWin sound;

    AlarmState alarms;
    AlarmsWin alarmsWin;

    TrayWin tray;
    WorkerThreadsWin threads;
    CostLedger costs; // the handlers' times, when the idle benchmark asks for them
};

} // namespace tw
