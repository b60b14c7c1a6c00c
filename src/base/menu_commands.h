// The menu command ids: the low word of WM_COMMAND's wParam. The clock's
// menu uses them all; the calendar's menu reuses the date and time and the
// calendar item on its own window. An id "+ i" counts an alarm (0-9), a
// choice of a list, or a voice language (0-45).
#pragma once

#include <cstdint>

namespace tw {

constexpr std::uint32_t CMD_PLUGIN_SETTINGS = 0x0401; // "Настройка плагина"
constexpr std::uint32_t CMD_TEST_ALARM = 0x0402;      // "Проверить будильник..."
constexpr std::uint32_t CMD_DATE_TIME = 0x0403;       // "Настроить дату и время"
constexpr std::uint32_t CMD_SAY_24H = 0x0404;         // "Формат 24 часа"
constexpr std::uint32_t CMD_CALENDAR = 0x0408; // "Скрыть Календарь", "Показать..."
constexpr std::uint32_t CMD_SAY_NOW = 0x040A; // "Произнести время..." at the top
constexpr std::uint32_t CMD_ALARM_ENABLE = 0x040C;   // + alarm, in the main menu
constexpr std::uint32_t CMD_ALARM_SETUP = 0x0416;    // + alarm, in the setup submenu
constexpr std::uint32_t CMD_CHIMES = 0x0420;         // + kKeyPlayChimes choice
constexpr std::uint32_t CMD_SAY_TIME = 0x0423;       // + kKeySayTime choice
constexpr std::uint32_t CMD_VOICE_INFO = 0x042D;     // "О программе " ... ".talk ..."
constexpr std::uint32_t CMD_ALARM_DELETE = 0x0434;   // + alarm, in "Удалить..."
constexpr std::uint32_t CMD_VOICE_LANGUAGE = 0x0464; // + language, in "Выбрать Языки..."

} // namespace tw
