#pragma once

namespace tw {

// Stops whatever sound the process is playing.
void StopWave();

} // namespace tw
