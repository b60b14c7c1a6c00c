// The sections of the host configuration that the plugin reads.
#pragma once

namespace tw {

extern const char kPluginName[];          // "Tickwell": the caption, class and own section
extern const char kTaskbarClockSection[]; // the host's own taskbar clock, read only

} // namespace tw
