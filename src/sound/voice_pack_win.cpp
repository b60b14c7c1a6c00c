#include "sound/voice_pack_win.h"

namespace tw {

void FreeVoicePack(TalkFlags& talk) {
    talk.voiceLoaded = false;
}

} // namespace tw
