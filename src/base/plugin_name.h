// The plugin's name, which every layer shows or writes.
#pragma once

namespace tw {

// The caption, the window class and the plugin's own section.
inline constexpr char kPluginName[] = "Tickwell";

} // namespace tw
