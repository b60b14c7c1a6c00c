// What the two alarm dialogs show: the setup dialog's texts for one alarm,
// and where both dialogs stand on the screen.
#pragma once

#include <string>

#include "alarms/alarm.h"

namespace tw {

// How many times the test command plays the alarm sound.
constexpr int kAlarmTestPlays = 3;

// The texts "ASETUP" is filled with for alarm n.
struct AlarmSetupTexts {
    std::string caption;      // "Настройки будильника n"
    std::string enabledText;  // "Будильник n звонит" and three blanks
    std::string timeLabel;    // "Время будильника n:"
    std::string time;         // timeText
    std::string timeHint;     // "(Формат 24Ч)"
    std::string messageLabel; // "Сообщение n:"
    std::string message;      // messageBuffer as it stands
    std::string ok;           // "&OK"
    std::string close;        // "Закрыть"
};

AlarmSetupTexts SetupTextsFor(int n, const Alarm& alarm);

// The top-left corner that centres a dialog of this size on the screen.
struct DialogCorner {
    int x = 0;
    int y = 0;
};
DialogCorner CentredCorner(int screenWidth, int screenHeight, int width, int height);

} // namespace tw
