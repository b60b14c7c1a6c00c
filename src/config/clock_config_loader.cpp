/*
 * Loads the placement, the transparency and the saved run state between BeginRead and EndRead,
 * then sets a fixed face size, the taskbar's thickness and a correction for one pair of placement
 * values. The correction comes last because it tests range-checked values and overrides a
 * transparency set earlier.
 */
#include "config/clock_config.h"

namespace tw {

const char kPluginName[] = "Tickwell";

void CheckInt(std::int32_t& value, std::int32_t min, std::int32_t max, std::int32_t replacement) {
    // An outside value is replaced, not clamped: 7 in the range 0 to 3 with replacement 0 becomes
    // 0, not 3.
    if (value < min || value > max)
        value = replacement;
}

namespace {

// Until the face is composed from a skin, the clock is a plain face of this size.
constexpr std::int32_t kPlainFaceWidth = 120;
constexpr std::int32_t kPlainFaceHeight = 40;

void ReadPlacement(ClockConfig& c, ConfigPort& cfg) {
    // The default and the replacement differ: the default here is 1, but a stored 9 ends as 0.
    c.clockZOrder = cfg.ReadInt("Clock Z-Order", 1);
    CheckInt(c.clockZOrder, 0, 3, 0);
    c.xPos = cfg.ReadInt("XPos", 290);
    c.yPos = cfg.ReadInt("YPos", 230);
    c.lockMode = cfg.ReadInt("Lock Mode", 1);
    CheckInt(c.lockMode, 0, 3, 0);
    c.trayIcon = cfg.ReadInt("Tray Icon", 1);
    CheckInt(c.trayIcon, 0, 5, 0);
    c.taskbarPosition = cfg.ReadInt("Taskbar Position", 1);
    CheckInt(c.taskbarPosition, 0, 1, 0);
    c.taskbarPriority = cfg.ReadInt("Taskbar Priority", 5);
    CheckInt(c.taskbarPriority, 0, 10, 0);
}

} // namespace

void LoadClockConfig(ClockConfig& c, LoadServices& services) {
    ConfigPort& cfg = services.config;
    c.clockWidth = c.clockHeight = 0;
    bool opened = cfg.BeginRead(kPluginName);
    ReadPlacement(c, cfg);
    c.transparency = cfg.ReadInt("Transparency", 0);
    c.clockTransparency = c.calendarTransparency = c.transparency + 1;
    c.savedTalked = cfg.ReadBool("Talked", true);
    c.savedPlayedChime = cfg.ReadBool("PlayedChime", true);
    c.alarmPlaying = cfg.ReadBool("AlarmPlaying", false);
    // The reads above run even if the batch did not open; only a batch that opened is closed.
    if (opened)
        cfg.EndRead();

    c.clockWidth = kPlainFaceWidth;
    c.clockHeight = kPlainFaceHeight;
    // Without host settings the thickness keeps its earlier value.
    if (services.hostSettings != nullptr) {
        c.taskbarThickness =
            services.hostSettings->taskbarThicknessA * services.hostSettings->taskbarThicknessB;
    }
    // A click-through clock in the taskbar could never be reached again.
    if (c.clockZOrder == 3 && c.lockMode == 3) {
        c.lockMode = 1;
        c.clockTransparency = 0;
    }
}

} // namespace tw
