/*
 * Fills the calendar's look from the host's taskbar clock: pictures, then fonts and colours, then
 * boxes and label points, and last the shown flags, which depend on the geometry read before them.
 * The host's extended font records are only read into locals; the needed parts are copied out and
 * the records freed at the end.
 */
#include "config/borrow_settings.h"

#include <cstring>

#include "config/calendar_keys.h"
#include "config/config_names.h"
#include "config/int_math.h"

namespace tw {

namespace {

// The face name, the words from the size to the handle, and the flags word.
void CopyFont(HostFont& to, const HostFontEx& from) {
    // The copied handle still belongs to the source record, which BorrowCalendarLook frees. The
    // fonts must therefore pass through PrepareCalendarFonts, which gives each a handle of its
    // own, before they are used.
    std::memcpy(to.face, from.face, sizeof to.face);
    to.size = from.size;
    to.weight = from.weight;
    to.italic = from.italic;
    to.charset = from.charset;
    to.handle = from.handle;
    to.flags = from.flags;
}

} // namespace

HostPoint RectLabelPoint(const HostRect& r) {
    // Taken in 64 bits, since right - left can exceed 32. A rectangle from (10, 20) to (50, 40)
    // has halves 20 and 10 and gives the point (34, 26).
    std::int64_t halfWidth = (static_cast<std::int64_t>(r.right) - r.left) / 2;
    std::int64_t halfHeight = (static_cast<std::int64_t>(r.bottom) - r.top) / 2;
    return {SaturateToInt32(static_cast<std::int64_t>(r.left) + 4 + halfWidth),
            SaturateToInt32(static_cast<std::int64_t>(r.top) - 4 + halfHeight)};
}

void BorrowCalendarLook(ClockConfig& c, ConfigPort& cfg, FontPort& fonts) {
    cfg.SelectSection(kTaskbarClockSection);
    // Leaves before any font is read, so there is nothing to free on this path.
    if (cfg.ReadInt("@BackgroundType", 0) != 1)
        return;

    cfg.ReadString("@CalendarSkin", c.calendarBackground, kTextSize);
    cfg.ReadString("@CalendarGlass", c.calendarGlass, kTextSize);
    cfg.ReadString("@TodaySkin1", c.currentDayBackground, kTextSize);
    cfg.ReadString("@TodaySkin2", c.currentDayGlass, kTextSize);

    HostFontEx date{}, grayed{}, today{}, dayOff{}, weekDay{}, month{}, year{};
    cfg.ReadFontEx("@CalendarDateFont", date);
    CopyFont(c.daysFont, date);
    c.daysColor = ConvertColour(date.color);
    cfg.ReadFontEx("@CaledarGrayedDateFont", grayed);
    c.grayedDaysColor = ConvertColour(grayed.color);
    cfg.ReadFontEx("@CalendarTodayFont", today);
    // Only the colour is taken from this font; c.todayFont keeps what it held.
    c.todayColor = ConvertColour(today.color);
    cfg.ReadFontEx("@CalendarDayOffFont", dayOff);
    c.daysOffColor = ConvertColour(dayOff.color);
    cfg.ReadFontEx("@CalendarDayOfTheWeekFont", weekDay);
    CopyFont(c.weekDaysFont, weekDay);
    c.weekDaysColor = c.weekDaysOffColor = ConvertColour(weekDay.color);
    // Days and weekday names share one shadow: either font switches it on, and the date font gives
    // its colour.
    c.daysWeekShadow = date.shadow != 0 || weekDay.shadow != 0;
    c.daysWeekShadowColor = ConvertColour(date.shadowColor);
    cfg.ReadFontEx("@CalendarMonthFont", month);
    CopyFont(c.monthFont, month);
    c.monthColor = ConvertColour(month.color);
    cfg.ReadFontEx("@CalendarYearFont", year);
    CopyFont(c.yearFont, year);
    c.yearColor = ConvertColour(year.color);
    c.monthYearShadow = month.shadow != 0 || year.shadow != 0;
    c.monthYearShadowColor = ConvertColour(month.shadowColor);

    cfg.ReadRect("@DateRect", c.daysBox);
    NormaliseBox(c.daysBox);
    cfg.ReadRect("@WeekRect", c.weekBox);
    NormaliseBox(c.weekBox);
    HostRect monthRect{}, yearRect{};
    cfg.ReadRect("@MonthRect", monthRect);
    c.monthPos = RectLabelPoint(monthRect);
    cfg.ReadRect("@YearRect", yearRect);
    c.yearPos = RectLabelPoint(yearRect);

    c.showGrayedDays = cfg.ReadBool("@ShowGrayedDateFont", true);
    // A box without area hides the week row whatever the host's switch says; the switch is then
    // not even read.
    c.weekBoxShown = BoxHasArea(c.weekBox) && cfg.ReadBool("@ShowWeek", true);
    c.monthShown = (c.monthPos.x > 0 || c.monthPos.y > 0) && cfg.ReadBool("@ShowMonth", true);
    c.yearShown = (c.yearPos.x > 0 || c.yearPos.y > 0) && cfg.ReadBool("@ShowYear", true);

    for (HostFontEx* font : {&date, &grayed, &today, &dayOff, &weekDay, &month, &year})
        fonts.FreeFontEx(*font);
}

void BorrowTaskbarSkinName(ClockConfig& c, ConfigPort& cfg) {
    cfg.SelectSection(kTaskbarClockSection);
    cfg.ReadString("Skin", c.taskbarSkin, kTextSize);
}

} // namespace tw
