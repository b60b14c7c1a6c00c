#include "sound/sound_playback_win.h"

#include <windows.h>

#include <mmsystem.h>

#include "base/plugin_instance_win.h"
#include "base/plugin_path.h"
#include "sound/sound_file_path.h"
#include "st_api.h"

namespace tw {

namespace {

// The name as the host's FileExists resolved it: the process's program is
// the shell.
std::string ResolvedSoundFile(const char* file) {
    char program[kMaxPluginPath + 2] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    if (length == 0 || length >= sizeof program - 1)
        return {};
    return SoundFilePath(std::string_view(program, length), file);
}

} // namespace

void PlayWaveOrEmbedded(const char* file, const char* resource, bool loop, bool async) {
    const DWORD flags = (loop ? SND_LOOP : 0) | (async ? SND_ASYNC : SND_SYNC);
    if (file != nullptr && file[0] != '\0' && ::FileExists(file) != FALSE) {
        const std::string path = ResolvedSoundFile(file);
        // A file that cannot be played stays silent: no default sound.
        if (!path.empty())
            PlaySoundA(path.c_str(), nullptr, flags | SND_FILENAME | SND_NODEFAULT);
        return;
    }
    PlaySoundA(resource, PluginInstance(), flags | SND_RESOURCE);
}

void StopWave() {
    PlaySoundA(nullptr, PluginInstance(), SND_RESOURCE | SND_ASYNC);
}

} // namespace tw
