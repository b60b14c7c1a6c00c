#include "config/calendar_keys.h"

#include <algorithm>

#include "config/int_math.h"

namespace tw {

void NormaliseBox(HostRect& box) {
    box.right = std::max(box.right, box.left);
    box.bottom = std::max(box.bottom, box.top);
}

bool BoxHasArea(const HostRect& box) {
    return box.right > box.left && box.bottom > box.top;
}

void ReadOwnCalendarLook(ClockConfig& c, ConfigPort& cfg) {
    cfg.ReadString("Calendar Glass", c.calendarGlass, kTextSize);
    cfg.ReadString("Current Day Background", c.currentDayBackground, kTextSize);
    cfg.ReadString("Current Day Glass", c.currentDayGlass, kTextSize);
    cfg.ReadRect("Days Box", c.daysBox);
    cfg.ReadRect("Week Box", c.weekBox);
    cfg.ReadPoint("Month PosXY", c.monthPos);
    cfg.ReadPoint("Year PosXY", c.yearPos);

    cfg.ReadFont("Days Font", c.daysFont);
    c.daysColor = ConvertColour(cfg.ReadHex("Days Color", 0));
    c.daysOffColor = ConvertColour(cfg.ReadHex("Days Off Color", 0));
    c.showGrayedDays = cfg.ReadBool("Show Grayed Days", true);
    c.grayedDaysColor = ConvertColour(cfg.ReadHex("Grayed Days Color", 0));
    cfg.ReadFont("Today Font", c.todayFont);
    c.todayColor = ConvertColour(cfg.ReadHex("Today Color", 0));
    cfg.ReadFont("Days of the Week Font", c.weekDaysFont);
    c.weekDaysColor = ConvertColour(cfg.ReadHex("Days of the Week Color", 0));
    c.weekDaysOffColor = ConvertColour(cfg.ReadHex("Days Off of the Week Color", 0));
    c.daysWeekShadow = cfg.ReadBool("Days and Week Shadow", true);
    c.daysWeekShadowColor = ConvertColour(cfg.ReadHex("Days and Week Shadow Color", 0));
    cfg.ReadFont("Month Font", c.monthFont);
    c.monthColor = ConvertColour(cfg.ReadHex("Month Color", 0));
    cfg.ReadFont("Year Font", c.yearFont);
    c.yearColor = ConvertColour(cfg.ReadHex("Year Color", 0));
    c.monthYearShadow = cfg.ReadBool("Month and Year Shadow", true);
    c.monthYearShadowColor = ConvertColour(cfg.ReadHex("Month and Year Shadow Color", 0));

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
