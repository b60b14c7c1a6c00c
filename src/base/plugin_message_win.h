// Every message box of the plugin: the host is told before and after, so it
// can hold back its own windows while the box is open.
#pragma once

#include <windows.h>

#include "base/message_port.h"
#include "TorvaneSDK.h"

namespace tw {

// No owner, the plugin's caption, the error icon, topmost.
void ShowPluginMessage(HWND hostWindow, const char* text);

// The message port over the plugin's copy of HostInfo.
class HostMessagePort final : public MessagePort {
public:
    explicit HostMessagePort(const HostInfo& host) : host_(host) {}
    void ShowPluginMessage(const char* text) override;

private:
    const HostInfo& host_;
};

} // namespace tw
