// Everything the running plugin holds, in one record. The DLL owns exactly
// one (its only global); tests build fresh ones. All handles are zero while
// the thing they name does not exist.
#pragma once

#include <atomic>
#include <cstdint>

#include "alarms/alarm.h"
#include "alarms/alarm_state.h"
#include "calendar/date_tooltip.h"
#include "config/clock_config.h"
#include "config/skin_set.h"
#include "TorvaneSDK.h"
#include "render/render_state.h"
#include "sound/talk_flags.h"

namespace tw {

// Timer variables: the timer's id while it runs, 0 otherwise.
struct TimerVariables {
    std::uintptr_t tick = 0;
    std::atomic<std::uintptr_t> scheduler{0}; // set by the scheduler starter thread
    std::uintptr_t click = 0;
    std::uintptr_t startup = 0;
    std::uintptr_t ghost = 0;
    std::uintptr_t calendarGhost = 0;
    std::uintptr_t hover = 0;
    std::uintptr_t calendarHover = 0;
};

// Worker thread handles. Only the window thread creates, closes and zeroes
// them: on the thread's "done" message or in the stop.
struct WorkerThreads {
    HostHandle alarmImport = nullptr;
    HostHandle voiceLoad = nullptr;
    HostHandle alarmDialog = nullptr;
    HostHandle talk = nullptr;
    HostHandle schedulerStarter = nullptr;
    HostHandle voiceInfo = nullptr;
    HostHandle alarmTest = nullptr;
};

// Dialogs the stop closes with WM_CLOSE when they are open.
struct OpenDialogs {
    HostHandle voiceInfoWindow = nullptr;
    HostHandle alarmDialogWindow = nullptr;
    HostHandle setupDialogWindow = nullptr;
};

// The three GDI objects of the face: background brush, border brush, pen.
struct FaceTools {
    HostHandle backgroundBrush = nullptr;
    HostHandle borderBrush = nullptr;
    HostHandle borderPen = nullptr;
};

struct PluginState {
    HostHandle instance = nullptr; // the plugin module
    bool clockClassRegistered = false;
    bool calendarClassRegistered = false;

    HostInfo host{};         // byte copy of the host's record
    bool hostCopied = false; // the copy exists: the configuration can be reached
    ClockConfig config;
    SkinSet skins;       // filled by LoadClockConfig
    AlarmList alarmList; // the ten alarm entries, read and saved by LoadClockConfig

    HostHandle clockWindow = nullptr;
    HostHandle calendarWindow = nullptr;
    bool clockVisible = false;
    bool calendarVisible = false;
    bool clockLayered = false;
    bool calendarLayered = false;
    bool layeredSupported = false;
    bool skinHasAlpha = false;
    bool fullscreenActive = false;
    bool justStarted = false;
    bool trayIconShown = false;
    std::uint32_t layeredExStyle = 0;
    void* updateLayeredWindow = nullptr; // user32's UpdateLayeredWindow, found at run time
    HostRect clockRect{};
    HostRect calendarRect{};

    FaceTools face;
    RenderState render;         // the face between frames
    bool clockDragging = false; // from the first WM_MOVING of a user move to WM_EXITSIZEMOVE
    char watchedText[262] = {};
    char previousLongDate[262] = {};
    DateTooltip dateTip{};

    TrayIconRecord trayIcon{};
    AppBarRecord appBar{};
    DockRequest dock{};

    TimerVariables timers;
    WorkerThreads threads;
    OpenDialogs dialogs;
    TalkFlags talk;
    AlarmState alarms;
};

} // namespace tw
