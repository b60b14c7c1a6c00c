// The calendar painted onto a canvas: background, the day grid, the row of
// week-day names, month and year, glass. ListCalendar gives the display
// list (what goes where, in which font and colour); DrawCalendar paints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar_names.h"
#include "calendar/month_grid.h"
#include "config/clock_config.h"
#include "config/skin_set.h"
#include "render/canvas_port.h"

namespace tw {

struct CalendarScene {
    const ClockConfig& config;
    const SkinSet& skins;
    const MonthGrid& grid;
    const WeekdayNames& weekdays;
    // Layered: the canvas is kKeyCalendarBackground itself and already shows it.
    bool backgroundIsCanvas = false;
};

enum class CalendarFont { Days, Today, WeekDays, Month, Year };

struct CalendarOp {
    enum class Kind { Picture, Text };
    Kind kind = Kind::Picture;
    const HostPicture* picture = nullptr; // Picture: drawn with its top left at (x, y)
    int x = 0;                            // Text: the centre
    int y = 0;
    std::string text;
    CalendarFont font = CalendarFont::Days;
    std::uint32_t colour = 0; // COLORREFs
    bool shadow = false;
    std::uint32_t shadowColour = 0;
};

std::vector<CalendarOp> ListCalendar(const CalendarScene& scene);

// Every text through DrawShadowedText with a shadow one pixel deep.
void DrawCalendar(Canvas& canvas, TextRasterizer& text, const CalendarScene& scene);

const HostFont& FontOf(const ClockConfig& config, CalendarFont font);

} // namespace tw
