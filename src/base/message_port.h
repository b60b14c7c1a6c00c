// Every message box of the plugin goes through this port: on Windows it is
// ShowPluginMessage (the host told before and after); natively a recorder.
#pragma once

namespace tw {

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // Shows `text` with the plugin's caption, the error icon, topmost.
    virtual void ShowPluginMessage(const char* text) = 0;
};

} // namespace tw
