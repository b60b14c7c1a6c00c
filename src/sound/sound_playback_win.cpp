#include "sound/sound_playback_win.h"

#include <windows.h>

#include <mmsystem.h>

#include "frame/plugin_global_win.h"

namespace tw {

void StopWave() {
    PlaySoundA(nullptr, PluginInstance(), SND_RESOURCE | SND_ASYNC);
}

} // namespace tw
