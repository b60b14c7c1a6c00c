#include "window/voice_ops_win.h"

namespace tw {

// Until the load thread lands, a language change waits for the next start.
void StartVoicePackLoad(PluginState& state, const std::string& language) {
    (void)state;
    (void)language;
}

void StartVoiceInfo(PluginState& state) {
    (void)state;
}

} // namespace tw
