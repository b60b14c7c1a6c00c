// The fixed text buffer: at most 261 characters and the zero. Every text the configuration
// holds, the alarms' texts and the texts read from the host or a voice pack are kept in one.
#pragma once

namespace tw {

inline constexpr int kFixedTextSize = 262;
using FixedText = char[kFixedTextSize];

} // namespace tw
