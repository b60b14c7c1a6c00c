#include "config/calendar_keys.h"

#include <algorithm>

#include "config/int_math.h"
#include "config/key_reads.h"

namespace tw {

void NormaliseBox(HostRect& box) {
    box.right = std::max(box.right, box.left);
    box.bottom = std::max(box.bottom, box.top);
}

bool BoxHasArea(const HostRect& box) {
    return box.right > box.left && box.bottom > box.top;
}

void ReadOwnCalendarLook(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, "Calendar Glass", c.calendarGlass);
    ReadKey(cfg, "Current Day Background", c.currentDayBackground);
    ReadKey(cfg, "Current Day Glass", c.currentDayGlass);
    cfg.ReadRect("Days Box", c.daysBox);
    cfg.ReadRect("Week Box", c.weekBox);
    cfg.ReadPoint("Month PosXY", c.monthPos);
    cfg.ReadPoint("Year PosXY", c.yearPos);

    cfg.ReadFont("Days Font", c.daysFont);
    ReadColour(cfg, "Days Color", c.daysColor);
    ReadColour(cfg, "Days Off Color", c.daysOffColor);
    ReadKey(cfg, "Show Grayed Days", c.showGrayedDays);
    ReadColour(cfg, "Grayed Days Color", c.grayedDaysColor);
    cfg.ReadFont("Today Font", c.todayFont);
    ReadColour(cfg, "Today Color", c.todayColor);
    cfg.ReadFont("Days of the Week Font", c.weekDaysFont);
    ReadColour(cfg, "Days of the Week Color", c.weekDaysColor);
    ReadColour(cfg, "Days Off of the Week Color", c.weekDaysOffColor);
    ReadKey(cfg, "Days and Week Shadow", c.daysWeekShadow);
    ReadColour(cfg, "Days and Week Shadow Color", c.daysWeekShadowColor);
    cfg.ReadFont("Month Font", c.monthFont);
    ReadColour(cfg, "Month Color", c.monthColor);
    cfg.ReadFont("Year Font", c.yearFont);
    ReadColour(cfg, "Year Color", c.yearColor);
    ReadKey(cfg, "Month and Year Shadow", c.monthYearShadow);
    ReadColour(cfg, "Month and Year Shadow Color", c.monthYearShadowColor);

    NormaliseBox(c.daysBox);
    NormaliseBox(c.weekBox);
    c.weekBoxShown = BoxHasArea(c.weekBox);
    c.monthShown = c.monthPos.x > 0 || c.monthPos.y > 0;
    c.yearShown = c.yearPos.x > 0 || c.yearPos.y > 0;
}

void ComputeCalendarCells(ClockConfig& c) {
    c.daysCellWidth = SpanDiv(c.daysBox.left, c.daysBox.right, 7);
    c.daysCellHeight = SpanDiv(c.daysBox.top, c.daysBox.bottom, 6);
    c.weekBoxCellWidth = SpanDiv(c.weekBox.left, c.weekBox.right, 7);
}

} // namespace tw
