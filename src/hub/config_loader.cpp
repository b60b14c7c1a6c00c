/*
 * Fills the configuration, skin set and alarm list in a fixed order of steps, each building on
 * what the earlier ones left in the same records. LoadClockConfig resets the three, then
 * ReadConfiguration does the reads and closes what it opened before the alarms are saved. The
 * pictures are loaded next, because the fallback look and the face size are worked out from them.
 * SizeFace then leaves the geometry that the taskbar steps work with.
 */
#include "hub/config_loader.h"

#include "config/borrow_settings.h"
#include "config/calendar_keys.h"
#include "base/clock_modes.h"
#include "config/config_fonts.h"
#include "config/config_keys.h"
#include "config/config_names.h"
#include "config/fallback_look.h"
#include "config/int_math.h"
#include "config/key_names.h"
#include "config/key_reads.h"
#include "config/load_checks.h"
#include "config/skin_set_loader.h"
#include "config/time_format_prep.h"
#include "render/face_geometry.h"

namespace tw {

namespace {

HostFont HostDefaultFont(const HostSettingsRecord* settings) {
    if (settings == nullptr)
        return HostFont{};
    HostFont font = settings->defaultFont;
    font.handle = nullptr; // the host's own; every copy gets a handle of its own
    return font;
}

std::int32_t TaskbarThickness(const HostSettingsRecord* settings) {
    if (settings == nullptr)
        return 0;
    // SaturatingMul stands in for a plain product, whose signed overflow would be undefined.
    return SaturatingMul(settings->taskbarThicknessB, settings->taskbarThicknessA);
}

// Steps 2 to 8: everything read while the configuration is open.
void ReadConfiguration(ClockConfig& c, SkinSet& s, AlarmList& alarms, LoadServices& io,
                       const HostFont& hostDefault) {
    ConfigPort& cfg = io.config;
    // A failed open does not stop the reads; it only means there is nothing to close at the end.
    bool opened = cfg.BeginRead(kPluginName);
    ReadAlarms(alarms, cfg);
    ReadClockKeys(c, cfg);
    PrepareTextFont(c, hostDefault, io.fonts);

    if (c.showCalendar != kCalendarNever) {
        // The background name is read first because it decides whether the calendar reads its own
        // look or borrows one.
        ReadKey(cfg, kKeyCalendarBackground, c.calendarBackground);
        if (!NamedFileExists(io.files, c.calendarBackground))
            BorrowCalendarLook(c, cfg, io.fonts);
        else
            ReadOwnCalendarLook(c, cfg);
    }

    if (!NamedFileExists(io.files, c.taskbarSkin))
        BorrowTaskbarSkinName(c, cfg);
    // Comes after the borrowing, so that a borrowed name is the one loaded.
    LoadTaskbarSkin(s, c, io.pictures);

    // The reads above may have left another section selected, and the alarm state is read from the
    // plugin's own.
    cfg.SelectSection(kPluginName);
    ReadKey(cfg, kKeyAlarmPlaying, c.alarmPlaying);
    RestoreRingState(alarms, c.alarmPlaying);
    if (opened)
        cfg.EndRead();
}

// Step 15: the text time is measured with the font at its own size.
void SizeFace(ClockConfig& c, const SkinSet& s, LoadServices& io) {
    TextSize extent{};
    // Without text time, or without a sample to measure, the extent stays zero.
    if (c.showTextTime) {
        PrepareTextTimeFormat(c.timeFormat);
        MakeMeasureFont(c, io.fonts);
        if (io.faceText != nullptr)
            extent = MeasureTextLine(c, io.faceText->text, io.faceText->locale, io.faceText->now);
        ReleaseMeasureFont(c, io.fonts);
    }
    c.faceGeometry = ComputeFaceGeometry(c, s, extent);
}

} // namespace

void LoadClockConfig(ClockConfig& c, SkinSet& s, AlarmList& alarms, LoadServices& io) {
    // 1. Every value starts afresh: the fresh record's values are the
    // defaults the reads fall back on, and the maxima accumulate from 0.
    c = ClockConfig{};
    s = SkinSet{};
    alarms = AlarmList{};
    const HostFont hostDefault = HostDefaultFont(io.hostSettings);

    // 2-8.
    ReadConfiguration(c, s, alarms, io, hostDefault);

    // 9-11.
    ComputeCalendarCells(c);
    SaveAlarms(alarms, io.config, io.messages);
    ApplyDeferredChecks(c, io.config);

    // 12.
    LoadCalendarPictures(s, c, io.pictures);
    PrepareCalendarFonts(c, hostDefault, io.fonts);
    SkinLoadPorts skinPorts{io.config, io.files, io.pictures};
    LoadFacePictures(s, c, skinPorts);

    // 13-14.
    c.timeFormat = EffectiveTimeFormat(c);
    // Decided only now, with the face pictures loaded and the effective time format in place.
    if (NeedsFallbackLook(c, s))
        ApplyFallbackLook(c);

    // 15-16. The calendar message comes before the taskbar message.
    SizeFace(c, s, io);
    CheckCalendarPicture(c, s, io.config, io.messages);

    // 17-18.
    c.taskbarThickness = TaskbarThickness(io.hostSettings);
    // The thickness just set and the geometry from SizeFace are both in the configuration by now.
    CheckTaskbarFit(c, io.config, io.messages);
    ApplyTaskbarGeometry(c, c.faceGeometry);
    CorrectGhostInTaskbar(c);

    // 19-20.
    if (io.loadVoicePack)
        io.loadVoicePack(c);
    c.alarmListPath = io.files.PluginFilePath("Alarms.plc");
}

} // namespace tw
