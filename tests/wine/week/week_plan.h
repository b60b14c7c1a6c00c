#pragma once
// The week the long run plays to the plugin: its clock from the evening before the first day
// to just after the last, the changes made to it on the way, each day's alarms, and the model
// of what a clock that holds to its rules does at each scheduler tick.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace weektest {

// Local time as seconds from 1 January 1970, 00:00, and the calendar's reading of it.
struct CivilTime {
    int year = 1970, month = 1, day = 1, dayOfWeek = 4, hour = 0, minute = 0, second = 0;
};
std::int64_t SecondsOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
CivilTime CivilOf(std::int64_t seconds);
std::string Describe(std::int64_t seconds); // "2026-12-31 10:17:30"

// From run second `at` on, the clock shows `seconds` more (a daylight-saving change, the clock
// set by hand); or, for a sleep, no timer runs for `seconds` while the clock goes on.
struct ClockChange {
    std::int64_t at = 0;
    bool sleep = false;
    std::int64_t seconds = 0;
    std::string what;
};

struct PlannedAlarm {
    int hour = 0, minute = 0;
    std::string message; // "" for the alarm without one
};
using DayAlarms = std::array<PlannedAlarm, 3>;

struct WeekPlan {
    std::int64_t startLocal = 0; // what the clock shows at run second 0
    std::int64_t runSeconds = 0;
    std::vector<ClockChange> changes; // in order
    // The alarms of each day, the first in place before the start, each later one dropped
    // for import at 00:00:30 of its day (run second dropAt).
    std::vector<DayAlarms> alarms;
    std::vector<std::int64_t> dropAt; // run seconds; the first is -1, before the start
    std::int64_t LocalAt(std::int64_t runSecond) const;
};

// Days `first` to `last` (0 to 6) of the week from Tuesday 29 December 2026: day 1 the clock
// springs forward at 02:00, day 2 it is set back one hour at 10:17:30 and the year ends at its
// midnight, day 3 the machine sleeps from 21:41:10 to 23:12:40, day 4 the clock is set
// forward two hours at 14:22:30, day 5 it falls back at 03:00. The run begins at 23:58 the
// evening before `first` and ends 30 s after the midnight after `last`. The alarms are drawn
// from `seed` for all seven days alike, one of each eventful day's inside the minutes its
// change repeats or skips, and on days 0, 2, 4 and 6 a message alarm in a minute before a
// speaking slot.
WeekPlan MakeWeekPlan(unsigned seed, int first, int last);

// The alarm file that sets a day's alarms as alarms 0 to 2 and switches the others off.
std::string AlarmFileText(const DayAlarms& alarms);
std::string AlarmTimeText(const PlannedAlarm& alarm); // as the file gives it, "9:05"
std::string ShownTimeText(const PlannedAlarm& alarm); // as the alarm keeps it, "09:05"

// What the clock is to do at one scheduler tick, as text, one item per line in a fixed
// order: "stop" (a ring's sound ends), "ring", "strikes N", "say WORDS", "dialog TEXT".
// The phrase's words come from the pack (`wordsAt`).
class WeekModel {
public:
    using WordsAt = std::function<std::string(int hour, int minute)>;
    WeekModel(WordsAt wordsAt, std::int64_t startLocal);

    std::vector<std::string> Tick(std::int64_t local);
    // The alarms in force from the next tick on.
    void SetAlarms(const DayAlarms& alarms) { alarms_ = alarms; }

private:
    WordsAt wordsAt_;
    std::int64_t lastMinute_;
    DayAlarms alarms_{};
    int ringing_ = -1;       // the alarm that rings, or -1
    PlannedAlarm ringAlarm_; // as it was when it began
};

} // namespace weektest
