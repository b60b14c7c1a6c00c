/*
 * Reads the calendar's own theme, boxes, fonts and colours, and derives from them what is shown
 * and how large the cells are. ComputeCalendarCells takes daysBox and weekBox as they stand, so it
 * has to run after they were filled, here or by BorrowCalendarLook.
 */
#include "config/calendar_keys.h"

#include <algorithm>

#include "config/int_math.h"
#include "config/key_names.h"
#include "config/key_reads.h"

namespace tw {

void NormaliseBox(HostRect& box) {
    // An inverted box collapses instead of being swapped: left 50 with right 30 gives right 50, a
    // width of 0, and BoxHasArea then answers false.
    box.right = std::max(box.right, box.left);
    box.bottom = std::max(box.bottom, box.top);
}

bool BoxHasArea(const HostRect& box) {
    return box.right > box.left && box.bottom > box.top;
}

void ReadOwnCalendarLook(ClockConfig& c, ConfigPort& cfg) {
    ReadKey(cfg, kKeyCalendarGlass, c.calendarGlass);
    ReadKey(cfg, kKeyCurrentDayBackground, c.currentDayBackground);
    ReadKey(cfg, kKeyCurrentDayGlass, c.currentDayGlass);
    cfg.ReadRect(kKeyDaysBox, c.daysBox);
    cfg.ReadRect(kKeyWeekBox, c.weekBox);
    cfg.ReadPoint(kKeyMonthPosXY, c.monthPos);
    cfg.ReadPoint(kKeyYearPosXY, c.yearPos);

    cfg.ReadFont(kKeyDaysFont, c.daysFont);
    ReadColour(cfg, kKeyDaysColor, c.daysColor);
    ReadColour(cfg, kKeyDaysOffColor, c.daysOffColor);
    ReadKey(cfg, kKeyShowGrayedDays, c.showGrayedDays);
    ReadColour(cfg, kKeyGrayedDaysColor, c.grayedDaysColor);
    cfg.ReadFont(kKeyTodayFont, c.todayFont);
    ReadColour(cfg, kKeyTodayColor, c.todayColor);
    cfg.ReadFont(kKeyDaysOfTheWeekFont, c.weekDaysFont);
    ReadColour(cfg, kKeyDaysOfTheWeekColor, c.weekDaysColor);
    ReadColour(cfg, kKeyDaysOffOfTheWeekColor, c.weekDaysOffColor);
    ReadKey(cfg, kKeyDaysAndWeekShadow, c.daysWeekShadow);
    ReadColour(cfg, kKeyDaysAndWeekShadowColor, c.daysWeekShadowColor);
    cfg.ReadFont(kKeyMonthFont, c.monthFont);
    ReadColour(cfg, kKeyMonthColor, c.monthColor);
    cfg.ReadFont(kKeyYearFont, c.yearFont);
    ReadColour(cfg, kKeyYearColor, c.yearColor);
    ReadKey(cfg, kKeyMonthAndYearShadow, c.monthYearShadow);
    ReadColour(cfg, kKeyMonthAndYearShadowColor, c.monthYearShadowColor);

    NormaliseBox(c.daysBox);
    NormaliseBox(c.weekBox);
    c.weekBoxShown = BoxHasArea(c.weekBox);
    // One coordinate above zero is enough: (0, 5) shows the month, while (0, 0) hides it.
    c.monthShown = c.monthPos.x > 0 || c.monthPos.y > 0;
    c.yearShown = c.yearPos.x > 0 || c.yearPos.y > 0;
}

void ComputeCalendarCells(ClockConfig& c) {
    // Seven weekdays across and six rows down hold any month: 31 days starting in the last column
    // take 1, four full rows of 7, and 2 more.
    c.daysCellWidth = SpanDiv(c.daysBox.left, c.daysBox.right, 7);
    c.daysCellHeight = SpanDiv(c.daysBox.top, c.daysBox.bottom, 6);
    c.weekBoxCellWidth = SpanDiv(c.weekBox.left, c.weekBox.right, 7);
}

} // namespace tw
