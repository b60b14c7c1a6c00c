#include "sound/voice_pack_win.h"

namespace tw {

void FreeVoicePack(PluginState& state) {
    state.talk.voiceLoaded = false;
}

} // namespace tw
