// The plugin's own window messages, posted to the clock window, never sent.
// The messages to the host window are the SDK's (TorvaneSDK.h).
#pragma once

#include <cstdint>

namespace tw {

constexpr std::uint32_t kWmUser = 0x0400;

constexpr std::uint32_t MSG_TRAY_ICON = kWmUser + 6;
constexpr std::uint32_t MSG_SPEAK_DONE = kWmUser + 7;
constexpr std::uint32_t MSG_APPBAR = kWmUser + 9;
constexpr std::uint32_t MSG_ALARM_DIALOG_DONE = kWmUser + 42;
constexpr std::uint32_t MSG_ALARM_IMPORT_DONE = kWmUser + 43;
constexpr std::uint32_t MSG_VOICE_LOAD_DONE = kWmUser + 44;
// kWmUser + 45 is not ours: it goes to the default procedure.
constexpr std::uint32_t MSG_VOICE_DIALOG_DONE = kWmUser + 46;
constexpr std::uint32_t MSG_ALARM_TEST_DONE = kWmUser + 47;
// The ringing dialog's "&OK" has stopped the rings on its own thread: the
// window thread settles the bell and, with wParam 1, says the time.
constexpr std::uint32_t MSG_ALARM_STOPPED = kWmUser + 48;

} // namespace tw
