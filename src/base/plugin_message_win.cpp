/*
 * Shows a message box between two notices to the host. SendMessageA waits for the host to handle
 * each one, so the box opens only after the first is processed.
 */
#include "base/plugin_message_win.h"

#include "base/plugin_name.h"
#include "base/plugin_messages.h"

namespace tw {

void ShowPluginMessage(HWND hostWindow, const char* text) {
    SendMessageA(hostWindow, HOST_MODAL_BEGIN, 0, 0);
    MessageBoxA(nullptr, text, kPluginName, MB_ICONHAND | MB_TOPMOST);
    SendMessageA(hostWindow, HOST_MODAL_END, 0, 0);
}

void HostMessagePort::ShowPluginMessage(const char* text) {
    // The tw:: is needed: the member's name hides the free function.
    tw::ShowPluginMessage(static_cast<HWND>(host_.hostWindow), text);
}

} // namespace tw
