// The two sound primitives every sound of the clock goes through.
#pragma once

namespace tw {

// Plays `file` when the host's FileExists finds it (a relative name lies in
// the shell program's folder), else the plugin's embedded WAVE `resource`.
// Synchronous unless `async`: then it returns at once. No failure is told.
void PlayWaveOrEmbedded(const char* file, const char* resource, bool loop, bool async);

// Stops whatever sound the process is playing.
void StopWave();

} // namespace tw
