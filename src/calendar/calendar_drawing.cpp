/*
 * Turns the config, skins and month grid into an ordered list of picture and text operations, then
 * plays that list onto a canvas. Later operations cover earlier ones, so list order is paint
 * order. Positions are computed in 64 bits and narrowed only when an operation is stored, so large
 * config values don't overflow on the way. Operations point at the skins' pictures instead of
 * copying them, so the skins must outlive the list.
 */
#include "calendar/calendar_drawing.h"

#include "config/int_math.h"
#include "render/alpha_text.h"

namespace tw {

namespace {

using Wide = std::int64_t;

int Px(Wide v) {
    return SaturateToInt32(v);
}

class CalendarList {
public:
    explicit CalendarList(const CalendarScene& scene) : scene_(scene) {}

    // A picture that isn't loaded adds no operation, so callers need not check. The address of p
    // is kept, so never pass a temporary.
    void Picture(const HostPicture& p, Wide x, Wide y) {
        if (!IsLoaded(p))
            return;
        CalendarOp op;
        op.kind = CalendarOp::Kind::Picture;
        op.picture = &p;
        op.x = Px(x);
        op.y = Px(y);
        ops_.push_back(std::move(op));
    }

    void Text(std::string text, Wide x, Wide y, CalendarFont font, std::uint32_t colour,
              bool shadow, std::uint32_t shadowColour) {
        CalendarOp op;
        op.kind = CalendarOp::Kind::Text;
        op.text = std::move(text);
        op.x = Px(x);
        op.y = Px(y);
        op.font = font;
        op.colour = colour;
        op.shadow = shadow;
        op.shadowColour = shadowColour;
        ops_.push_back(std::move(op));
    }

    // Adds the operations of one grid cell: none for an empty one, up to three for the selected
    // day.
    void DayCell(int column, int row) {
        const ClockConfig& c = scene_.config;
        const HostPicture& todayBack = scene_.skins.currentDayBackground;
        const Wide cw = c.daysCellWidth, ch = c.daysCellHeight;
        const Wide left = Wide{c.daysBox.left} + cw * column;
        const Wide top = Wide{c.daysBox.top} + ch * row;
        const Wide pictureWidth = IsLoaded(todayBack) ? todayBack.width : 0;
        const Wide pictureHeight = IsLoaded(todayBack) ? todayBack.height : 0;
        // Centres the picture in the cell: 20 wide in a cell of 30 starts at left + 5. A picture
        // larger than the cell gets a negative offset and spills over on both sides.
        const Wide px = left + (cw - pictureWidth) / 2;
        const Wide py = top + (ch - pictureHeight) / 2;
        // The right and bottom edges are left + cw and top + ch.
        const Wide x = left + 2 + cw / 2;
        const Wide y = top + ch / 2;
        // The grid is indexed column first, then row.
        const std::string number = std::to_string(scene_.grid.cell[column][row]);
        const bool shadow = c.daysWeekShadow;
        const std::uint32_t shade = c.daysWeekShadowColor;
        switch (CellKindOf(scene_.grid, column, row)) {
            case CellKind::Empty: break;
            // These numbers are centred on the cell itself, without the 2 pixels the other days
            // add, and have no shadow: in a cell 30 wide, left + 15 instead of left + 17.
            case CellKind::OtherMonth:
                if (c.showGrayedDays)
                    Text(number, left + cw / 2, y, CalendarFont::Days, c.grayedDaysColor, false, 0);
                break;
            // The number goes between background and glass, so this order must stay. Both pictures
            // shift 3 left and 3 down from the centred place. Today's font and colour apply on
            // weekends too.
            case CellKind::Selected:
                Picture(todayBack, px - 3, py + 3);
                Text(number, x, y, CalendarFont::Today, c.todayColor, shadow, shade);
                Picture(scene_.skins.currentDayGlass, px - 3, py + 3);
                break;
            case CellKind::Plain:
                if (IsWeekendColumn(column, c.weekStartAt, c.weekendDays))
                    Text(number, x, y, CalendarFont::Days, c.daysOffColor, shadow, shade);
                else
                    Text(number, x, y, CalendarFont::Days, c.daysColor, shadow, shade);
                break;
        }
    }

    void WeekDayRow() {
        const ClockConfig& c = scene_.config;
        const Wide cw = c.weekBoxCellWidth;
        // Half the height is added to the top: a box from 10 to 31 gives 10 + 21 / 2 = 20.
        const Wide y = Wide{c.weekBox.top} + (Wide{c.weekBox.bottom} - c.weekBox.top) / 2;
        for (int column = 0; column < 7; ++column) {
            const Wide left = Wide{c.weekBox.left} + cw * column;
            const bool weekend = IsWeekendColumn(column, c.weekStartAt, c.weekendDays);
            // The names are already in column order, so the column indexes them directly whatever
            // day the week starts on.
            Text(scene_.weekdays[column], left + 2 + cw / 2, y, CalendarFont::WeekDays,
                 weekend ? c.weekDaysOffColor : c.weekDaysColor, c.daysWeekShadow,
                 c.daysWeekShadowColor);
        }
    }

    // Moves the operations out, so call it once, after the last one is added.
    std::vector<CalendarOp> Take() { return std::move(ops_); }

private:
    const CalendarScene& scene_;
    std::vector<CalendarOp> ops_;
};

} // namespace

// Days shares the final return with values outside the enum. The reference points into the config
// and lives only as long as it does.
const HostFont& FontOf(const ClockConfig& c, CalendarFont font) {
    switch (font) {
        case CalendarFont::Today: return c.todayFont;
        case CalendarFont::WeekDays: return c.weekDaysFont;
        case CalendarFont::Month: return c.monthFont;
        case CalendarFont::Year: return c.yearFont;
        case CalendarFont::Days: break;
    }
    return c.daysFont;
}

std::vector<CalendarOp> ListCalendar(const CalendarScene& scene) {
    const ClockConfig& c = scene.config;
    const SkinSet& s = scene.skins;
    CalendarList list(scene);
    // 1.
    if (!scene.backgroundIsCanvas)
        list.Picture(s.calendarBackground, 0, 0);
    // 2.
    for (int row = 0; row < 6; ++row) {
        // Cells go row by row, so where the selected day's pictures reach into neighbours, they
        // cover numbers already listed and lie under those that follow.
        for (int column = 0; column < 7; ++column)
            list.DayCell(column, row);
    }
    // 3.
    if (c.weekBoxShown)
        list.WeekDayRow();
    // 4. The year only beside a shown month.
    if (c.monthShown) {
        list.Text(scene.grid.monthText, c.monthPos.x, c.monthPos.y, CalendarFont::Month,
                  c.monthColor, c.monthYearShadow, c.monthYearShadowColor);
        if (c.yearShown)
            list.Text(scene.grid.yearText, c.yearPos.x, c.yearPos.y, CalendarFont::Year,
                      c.yearColor, c.monthYearShadow, c.monthYearShadowColor);
    }
    // 5.
    list.Picture(s.calendarGlass, 0, 0);
    return list.Take();
}

void DrawCalendar(Canvas& canvas, TextRasterizer& text, const CalendarScene& scene,
                  TextMemo* memo) {
    // The loop keeps the temporary list alive until it ends. Picture operations come only from
    // CalendarList::Picture, which sets the pointer dereferenced below.
    for (const CalendarOp& op : ListCalendar(scene)) {
        if (op.kind == CalendarOp::Kind::Picture)
            canvas.DrawPicture(*op.picture, op.x, op.y);
        else
            DrawShadowedText(canvas, text, op.x, op.y, op.text, FontOf(scene.config, op.font),
                             op.shadow, op.colour, op.shadowColour, 1, memo);
    }
}

} // namespace tw
