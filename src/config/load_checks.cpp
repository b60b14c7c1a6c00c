#include "config/load_checks.h"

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
    if (c.clockZOrder != 3 ||
        !(static_cast<double>(c.clockHeight) > 1.2 * static_cast<double>(c.taskbarThickness)))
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
