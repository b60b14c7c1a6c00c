#include "sound/voice_pack.h"

namespace tw {

void LoadVoicePack(ClockConfig&) {}

} // namespace tw
