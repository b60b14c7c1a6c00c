/*
 * Builds a repeatable week of clock changes, sleeps and alarms from a seed, and predicts what the
 * plugin should do in it. Two time scales meet here: run seconds, which count steadily from the
 * start, and local seconds, which the clock shows and which jump at a change. MakeWeekPlan places
 * the events on the run scale, LocalAt turns a run second into the clock's reading, and
 * WeekModel::Tick turns successive readings into expected actions. Tick depends on the previous
 * readings, so they must be fed in run order.
 */
#include "week_plan.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace weektest {

namespace {

constexpr std::int64_t kDay = 86400;

// Days from 1970-01-01 of a Gregorian date, and back (the usual era arithmetic).
std::int64_t DaysOf(int y, int m, int d) {
    // The year is counted from March, which puts the leap day last. For 1970-01-01, y is 1969, era
    // 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where plain division rounds towards zero: -1 by 60 gives -1, not 0, so times before
// 1970 fall in the right minute and day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

int HourOf(std::int64_t local) {
    return static_cast<int>(FloorDiv(local, 3600) % 24 + 24) % 24;
}
int MinuteOf(std::int64_t local) {
    return static_cast<int>(FloorDiv(local, 60) % 60 + 60) % 60;
}

// The minutes of day `d` (0 = Tuesday 29 December) its change skips or shows twice.
struct Window {
    int from = -1, to = -1; // minutes of the day, both included
};
// Whole minutes only. On day 2 the clock goes from 10:17:30 back to 09:17:30, so 09:18 to 10:16
// are shown twice in full, while 09:17 and 10:17 are cut by the change.
Window EventfulMinutes(int d) {
    switch (d) {
        case 1: return {2 * 60, 2 * 60 + 59};        // skipped by the spring forward
        case 2: return {9 * 60 + 18, 10 * 60 + 16};  // shown twice after the set-back
        case 3: return {21 * 60 + 42, 23 * 60 + 11}; // slept through
        case 4: return {14 * 60 + 23, 16 * 60 + 21}; // skipped by the two hours forward
        case 5: return {2 * 60, 2 * 60 + 58};        // shown twice by the fall back
        default: return {};
    }
}

} // namespace

std::int64_t SecondsOf(int year, int month, int day, int hour, int minute, int second) {
    return DaysOf(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
}

CivilTime CivilOf(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, kDay);
    const std::int64_t rest = seconds - days * kDay;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 9 is December and 10 is January of the next year, which
    // the line below adds.
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    // Sunday is 0. Day 0 gives 11 % 7 = 4, a Thursday; adding 11 keeps the sum positive for days
    // before 1970.
    t.dayOfWeek = static_cast<int>((days % 7 + 11) % 7); // 1970-01-01 was a Thursday
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string Describe(std::int64_t seconds) {
    const CivilTime t = CivilOf(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// A change counts from its own second on. Sleep is left out because the clock runs on through it:
// only the ticks are missing, not the time.
std::int64_t WeekPlan::LocalAt(std::int64_t runSecond) const {
    std::int64_t local = startLocal + runSecond;
    for (const ClockChange& c : changes)
        if (!c.sleep && c.at <= runSecond)
            local += c.seconds;
    return local;
}

WeekPlan MakeWeekPlan(unsigned seed, int first, int last) {
    const std::int64_t week = SecondsOf(2026, 12, 29);
    WeekPlan plan;
    // The run starts at 23:58 on the evening before the first day, so that day's midnight is lived
    // through.
    plan.startLocal = week + first * kDay - 120;
    std::int64_t offset = 0; // of the changes placed so far
    auto runSecondOf = [&](std::int64_t local) { return local - plan.startLocal - offset; };
    struct Planned {
        int day;
        int h, m, s;
        bool sleep;
        std::int64_t seconds;
        const char* what;
    } const planned[] = {
        {1, 2, 0, 0, false, 3600, "daylight-saving time begins: 02:00 becomes 03:00"},
        {2, 10, 17, 30, false, -3600, "the clock set back one hour"},
        {3, 21, 41, 10, true, 5490, "asleep until 23:12:40"},
        {4, 14, 22, 30, false, 7200, "the clock set forward two hours"},
        {5, 3, 0, 0, false, -3600, "daylight-saving time ends: 03:00 becomes 02:00"},
    };
    // The table must stay in time order, since each run second depends on the offsets before it.
    // In a run from day 0, the set-back at 10:17:30 on day 2 is 209970 clock seconds after the
    // start, less the 3600 skipped on day 1: run second 206370.
    for (const Planned& p : planned) {
        if (p.day < first || p.day > last)
            continue;
        const std::int64_t local = week + p.day * kDay + p.h * 3600 + p.m * 60 + p.s;
        plan.changes.push_back({runSecondOf(local), p.sleep, p.seconds, p.what});
        if (!p.sleep)
            offset += p.seconds;
    }
    plan.runSeconds = runSecondOf(week + (last + 1) * kDay + 30);

    std::mt19937 random(seed);
    // All seven days are drawn even when the run covers fewer, so a day gets the same alarms from
    // a seed whatever the first and last day are.
    for (int d = 0; d < 7; ++d) {
        std::vector<int> minutes;
        const Window w = EventfulMinutes(d);
        // On a day with a clock change or a sleep, the first alarm falls inside the minutes
        // affected.
        if (w.from >= 0)
            minutes.push_back(std::uniform_int_distribution<int>(w.from, w.to)(random));
        while (minutes.size() < 3) {
            // From 00:02: each day's file is imported at 00:01. Every other day a message
            // alarm rings through the minute before a speaking slot.
            int m = std::uniform_int_distribution<int>(2, 23 * 60 + 57)(random);
            // Moves the alarm to the last minute of its five: 127 becomes 129, or 02:09, just
            // before the slot at 02:10. The largest draw, 1437, becomes 1439, still within the
            // day.
            if (d % 2 == 0 && minutes.size() == (w.from >= 0 ? 1u : 0u))
                m = m / 5 * 5 + 4;
            if (std::find(minutes.begin(), minutes.end(), m) == minutes.end())
                minutes.push_back(m);
        }
        if (d < first || d > last)
            continue;
        DayAlarms alarms;
        for (int n = 0; n < 3; ++n) {
            alarms[n].hour = minutes[n] / 60;
            alarms[n].minute = minutes[n] % 60;
            // The third alarm has no message, so each day also covers the ring that is followed by
            // a spoken time and a dialog.
            if (n < 2)
                alarms[n].message = "Встреча " + std::to_string(d * 3 + n + 1);
        }
        plan.alarms.push_back(alarms);
        // 00:00:30 of the day, as run seconds: a time every change before it moves alike.
        std::int64_t drop = -1;
        if (d != first) {
            const std::int64_t local = week + d * kDay + 30;
            drop = local - plan.startLocal;
            // Corrects the guess by the clock's error until it fits. For day 2 of a run from day
            // 0, 172950 reads 3600 too late, so drop becomes 169350, which reads exactly 00:00:30;
            // further rounds add 0.
            for (int i = 0; i < 4; ++i)
                drop += local - plan.LocalAt(drop);
        }
        plan.dropAt.push_back(drop);
    }
    return plan;
}

std::string AlarmTimeText(const PlannedAlarm& alarm) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", alarm.hour, alarm.minute);
    return text;
}

std::string ShownTimeText(const PlannedAlarm& alarm) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", alarm.hour, alarm.minute);
    return text;
}

std::string AlarmFileText(const DayAlarms& alarms) {
    std::string text;
    for (int n = 0; n < 10; ++n) {
        if (n < 3) {
            text += "ALARM" + std::to_string(n) + "=1\n";
            text += "TIME" + std::to_string(n) + "=" + AlarmTimeText(alarms[n]) + "\n";
            text += "MESSAGE" + std::to_string(n) + "=" + alarms[n].message + "\n";
        } else {
            text += "ALARM" + std::to_string(n) + "=0\n";
        }
    }
    return text;
}

// The starting minute counts as already handled, so the first tick that yields anything is in a
// later minute.
WeekModel::WeekModel(WordsAt wordsAt, std::int64_t startLocal)
    : wordsAt_(std::move(wordsAt)), lastMinute_(FloorDiv(startLocal, 60)) {}

std::vector<std::string> WeekModel::Tick(std::int64_t local) {
    const std::int64_t minute = FloorDiv(local, 60);
    // Compares for equality, not order: after the clock is set back, a minute shown again is new
    // work and its alarm rings again. A minute that was skipped or slept through gets no tick and
    // is not made up.
    if (minute == lastMinute_)
        return {}; // a minute's work is done at its first tick
    lastMinute_ = minute;
    const int h = HourOf(local), m = MinuteOf(local);
    std::vector<std::string> out;

    // A ring ends with its minute; one without a message then tells and says the time.
    bool ended = false, endTells = false;
    std::string endText;
    if (ringing_ >= 0) {
        ended = true;
        // Uses the copy taken when the ring started, so the text names that alarm even if alarms_
        // has changed since.
        endTells = ringAlarm_.message.empty();
        endText = "Будильник сработал в " + ShownTimeText(ringAlarm_) + " !!!";
        ringing_ = -1;
        out.push_back("stop");
    }
    for (int n = 0; n < 3; ++n) {
        if (alarms_[n].hour != h || alarms_[n].minute != m)
            continue;
        // A ring that starts wins: no chime, no speech, nothing of the ended ring.
        ringing_ = n;
        ringAlarm_ = alarms_[n];
        out.push_back("ring");
        if (!alarms_[n].message.empty())
            out.push_back("dialog " + ShownTimeText(alarms_[n]) + "\r\r" + alarms_[n].message);
        return out;
    }
    // Twelve-hour strikes: hour 0 and hour 12 give 12, hour 13 gives 1.
    if (m == 0)
        out.push_back("strikes " + std::to_string(h % 12 == 0 ? 12 : h % 12));
    // An alarm at 10:30 without a message ends at 10:31, and that time is spoken though it is no
    // five-minute slot. At 10:35 both conditions could hold, yet the time is said once.
    if (m % 5 == 0 || (ended && endTells))
        out.push_back("say " + wordsAt_(h, m));
    if (ended && endTells)
        out.push_back("dialog " + endText);
    return out;
}

} // namespace weektest
