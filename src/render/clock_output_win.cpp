#include "render/clock_output_win.h"

#include "alarms/alarm_ringing.h"
#include "frame/plugin_global_win.h"
#include "render/date_tick_win.h"
#include "render/face_tick.h"
#include "render/system_locale_win.h"

namespace tw {

ClockFrame ClockFrameOf(PluginState& s) {
    ClockFrame f{s.config, s.skins, s.config.faceGeometry, s.render.face, s.render.gdi, s.host};
    f.alarmArmed = AnyAlarmArmed(s.alarmList);
    f.anyAlarmRinging = AnyAlarmRinging(s.alarmList);
    f.updateLayeredWindow = s.updateLayeredWindow;
    f.backgroundBrush = static_cast<HBRUSH>(s.face.backgroundBrush);
    f.borderBrush = static_cast<HBRUSH>(s.face.borderBrush);
    f.borderPen = static_cast<HPEN>(s.face.borderPen);
    f.stretch = &s.render.stretch;
    return f;
}

void ShapeClock(PluginState& s) {
    const ClockConfig& c = s.config;
    if (c.clockZOrder >= 3 || !IsLoaded(s.skins.main) || c.backgroundType != 1)
        return;
    HWND clock = AsWindow(s.clockWindow);
    if (s.skinHasAlpha && s.layeredSupported && c.clockZOrder != 0) {
        s.clockLayered = true;
        ClockFrame frame = ClockFrameOf(s);
        UpdateLayeredClock(frame, clock);
        return;
    }
    // Magenta is outside for an alpha skin, white for a masked one.
    SetPictureRegion(s.render.gdi, clock, s.skins.main, s.skinHasAlpha);
    RECT client = {};
    GetClientRect(clock, &client);
    s.clockRect = {client.left, client.top, client.right, client.bottom};
    s.clockLayered = false;
}

void RedrawClock(PluginState& s) {
    if (s.fullscreenActive || s.clockDragging || s.clockWindow == nullptr)
        return;
    HWND clock = AsWindow(s.clockWindow);
    if (!s.clockLayered) {
        InvalidateRect(clock, nullptr, TRUE);
        return;
    }
    ClockFrame frame = ClockFrameOf(s);
    UpdateLayeredClock(frame, clock);
}

void PaintClock(PluginState& s, HWND window, HDC dc) {
    ClockFrame frame = ClockFrameOf(s);
    PaintClockFrame(frame, window, dc, s.clockLayered);
}

void PaintClockTaskbar(PluginState& s, HWND window, HDC dc) {
    ClockFrame frame = ClockFrameOf(s);
    PaintClockTaskbarFrame(frame, window, dc);
}

void StartFace(PluginState& s) {
    SystemLocale locale;
    OnDateTick(s, CurrentLocalTime(), locale);
}

void TickFace(PluginState& s) {
    const LocalTime now = CurrentLocalTime();
    SystemLocale locale;
    // Steps 1-2, 5-6; the date (3-4) changes nothing they read.
    FaceTick(s.render.face, s.config, s.config.faceGeometry, now, locale,
             AnyAlarmRinging(s.alarmList));
    OnDateTick(s, now, locale);
}

void ReleaseFacePictures(PluginState& s) {
    ReleaseStretchCache(s.render.stretch);
}

} // namespace tw
