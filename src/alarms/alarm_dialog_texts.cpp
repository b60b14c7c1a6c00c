#include "alarms/alarm_dialog_texts.h"

#include <cstring>

#include "base/text_helpers.h"

namespace tw {

AlarmSetupTexts SetupTextsFor(int n, const Alarm& alarm) {
    const std::string number = IntToDecimal(n);
    AlarmSetupTexts t;
    t.caption = "Настройки будильника " + number;
    t.enabledText = "Будильник " + number + " звонит   ";
    t.timeLabel = "Время будильника " + number + ":";
    t.time = alarm.timeText;
    t.timeHint = "(Формат 24Ч)";
    t.messageLabel = "Сообщение " + number + ":";
    t.message.assign(alarm.messageBuffer, strnlen(alarm.messageBuffer, sizeof alarm.messageBuffer));
    t.ok = "&OK";
    t.close = "Закрыть";
    return t;
}

DialogCorner CentredCorner(int screenWidth, int screenHeight, int width, int height) {
    // Each difference halved toward zero, as a dialog larger than the screen
    // stands a little above and left of it.
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

} // namespace tw
