// The talk task: strikes of the chime, then the spoken time, on a thread of
// its own. Until the voice packs land it has nothing to say.
#pragma once

#include "sound/talk_flags.h"

namespace tw {

// Starts the talk task unless one runs; nothing without a voice.
void StartTalkTask(TalkFlags& talk, bool chime, bool speak);

// Stops the talk task under way and waits until it has stopped.
void StopTalking(TalkFlags& talk);

} // namespace tw
