#pragma once

#include "sound/talk_flags.h"

namespace tw {

// Releases the loaded voice pack, if any; no voice is loaded afterwards.
void FreeVoicePack(TalkFlags& talk);

} // namespace tw
