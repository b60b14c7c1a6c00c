#include "calendar/calendar_tick.h"

#include <algorithm>
#include <cstring>

#include "config/int_math.h"
#include "render/face_tick.h"

namespace tw {

namespace {

constexpr std::uint32_t kCentreTip = 2; // TTF_CENTERTIP

} // namespace

void ShowTodaysMonth(CalendarState& state, const LocalTime& today, int weekStartAt) {
    state.grid = BuildMonthGrid(today, weekStartAt, state.names.months);
    state.displayedMonth = today.month;
}

DateChange CalendarDateTick(CalendarState& state, const LocalTime& now, LocalePort& locale,
                            int weekStartAt, int weekSkinStartAt) {
    DateChange change;
    std::string longDate = locale.LongDate(now);
    if (longDate == state.previousLongDate)
        return change;
    ShowTodaysMonth(state, now, weekStartAt);
    change.changed = true;
    change.weekDayIndex = WeekDayIndex(now.dayOfWeek, weekSkinStartAt);
    change.tooltipText = longDate;
    state.previousLongDate = std::move(longDate);
    return change;
}

bool PrepareDateTip(DateTooltip& tip, const HostRect& client, const std::string& text,
                    HostHandle clockWindow, HostHandle pluginInstance) {
    std::memset(tip.text, 0, sizeof tip.text);
    std::memcpy(tip.text, text.data(), std::min(text.size(), sizeof tip.text - 1));
    DateTipRecord& r = tip.record;
    r.rect = {SaturatingAdd(client.left, 1), SaturatingAdd(client.top, 1),
              SaturatingAdd(client.right, -1), SaturatingAdd(client.bottom, -1)};
    r.text = tip.text;
    if (r.size != 0)
        return false;
    r.size = static_cast<std::uint32_t>(sizeof(DateTipRecord));
    r.flags = kCentreTip;
    r.window = clockWindow;
    r.id = 1;
    r.instance = pluginInstance;
    return true;
}

} // namespace tw
