// The looping alarm sound as a switch, with a count of its calls.
#pragma once

#include <atomic>

#include "alarms/alarm_book.h"

namespace tw::fakes {

class FakeAlarmSound : public AlarmSoundPort {
public:
    void StartAlarmSound() override {
        playing = true;
        ++starts;
    }
    void StopAlarmSound() override {
        playing = false;
        ++stops;
    }
    // Written only under the book's lock; atomic so a test may peek at them.
    std::atomic<bool> playing{false};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
};

} // namespace tw::fakes
