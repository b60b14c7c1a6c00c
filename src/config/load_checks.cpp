#include "config/load_checks.h"

#include <cstdint>

#include "config/config_names.h"
#include "config/setting_writers.h"

namespace tw {

const char kNoCalendarPictureMessage[] =
    "Картинка Фона Календаря не найдена.\r\nКалендарь будет отключён.\r\nИзвините!";
const char kThemeTooLargeMessage[] =
    "Текущая тема слишком большая для Панели задач.\r\nTickwell будет на Рабочем столе.\r\n"
    "Извините!";

void CheckCalendarPicture(ClockConfig& c, const SkinSet& s, ConfigPort& cfg,
                          MessagePort& messages) {
    if (IsLoaded(s.calendarBackground) || c.showCalendar <= 0)
        return;
    messages.ShowPluginMessage(kNoCalendarPictureMessage);
    c.showCalendar = 0;
    WriteIntSetting(cfg, kPluginName, "Show Build-in Calendar", 0);
}

void CheckTaskbarFit(ClockConfig& c, ConfigPort& cfg, MessagePort& messages) {
    // height > 1.2 x thickness as real numbers, so exactly: 5 x height > 6 x thickness. The
    // 32-bit build keeps a product of doubles at the x87's wider precision, where 1.2 x 30 falls
    // just short of 36 and a face of 36 pixels would count as too tall.
    if (c.clockZOrder != 3 || !(5 * static_cast<std::int64_t>(c.clockHeight) >
                                6 * static_cast<std::int64_t>(c.taskbarThickness)))
        return;
    messages.ShowPluginMessage(kThemeTooLargeMessage);
    c.clockZOrder = 1;
    WriteIntSetting(cfg, kPluginName, "Clock Z-Order", 1);
}

void CorrectGhostInTaskbar(ClockConfig& c) {
    if (c.clockZOrder == 3 && c.lockMode == 3) {
        c.lockMode = 1;
        c.clockTransparency = 0;
    }
}

} // namespace tw
