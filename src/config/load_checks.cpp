#include "config/load_checks.h"

#include <algorithm>
#include <cstdint>

#include "base/clock_modes.h"
#include "config/config_names.h"
#include "config/key_names.h"
#include "config/setting_writers.h"

namespace tw {

const char kNoCalendarPictureMessage[] =
    "Картинка Фона Календаря не найдена.\r\nКалендарь будет отключён.\r\nИзвините!";
const char kThemeTooLargeMessage[] =
    "Текущая тема слишком большая для Панели задач.\r\nTickwell будет на Рабочем столе.\r\n"
    "Извините!";

void CheckCalendarPicture(ClockConfig& c, const SkinSet& s, ConfigPort& cfg,
                          MessagePort& messages) {
    if (IsLoaded(s.calendarBackground) || c.showCalendar <= kCalendarNever)
        return;
    messages.ShowPluginMessage(kNoCalendarPictureMessage);
    c.showCalendar = kCalendarNever;
    WriteIntSetting(cfg, kPluginName, kKeyShowBuildInCalendar, kCalendarNever);
}

bool FaceFitsTaskbar(std::int32_t faceHeight, std::int32_t taskbarThickness) {
    // height <= 1.2 x thickness as real numbers, so exactly: 5 x height <= 6 x thickness. The
    // 32-bit build keeps a product of doubles at the x87's wider precision, where 1.2 x 30 falls
    // just short of 36 and a face of 36 pixels would count as too tall.
    return 5 * static_cast<std::int64_t>(faceHeight) <=
           6 * static_cast<std::int64_t>(taskbarThickness);
}

std::int32_t TallestDockedFace(std::int32_t taskbarThickness) {
    const std::int64_t tallest = 6 * static_cast<std::int64_t>(taskbarThickness) / 5;
    return static_cast<std::int32_t>(std::min<std::int64_t>(tallest, INT32_MAX));
}

void CheckTaskbarFit(ClockConfig& c, ConfigPort& cfg, MessagePort& messages) {
    if (c.clockZOrder != kPlaceInTaskbar || FaceFitsTaskbar(c.clockHeight, c.taskbarThickness))
        return;
    messages.ShowPluginMessage(kThemeTooLargeMessage);
    c.clockZOrder = kPlaceNormal;
    WriteIntSetting(cfg, kPluginName, kKeyClockZOrder, kPlaceNormal);
}

void CorrectGhostInTaskbar(ClockConfig& c) {
    if (c.clockZOrder == kPlaceInTaskbar && c.lockMode == kLockGhost) {
        c.lockMode = kLockLocked;
        c.clockTransparency = 0;
    }
}

} // namespace tw
