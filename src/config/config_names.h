// The sections of the host configuration that the plugin reads.
#pragma once

namespace tw {

// The caption, the window class and the plugin's own section.
inline constexpr char kPluginName[] = "Tickwell";
extern const char kTaskbarClockSection[]; // the host's own taskbar clock, read only

} // namespace tw
