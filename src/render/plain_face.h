// Until the face compositor draws the skin, the clock shows a plain face:
// a filled rectangle with a 1-pixel border and the time as text, in the
// configured background, border and text colours.
#pragma once

#include <string>

namespace tw {

// "HH:MM:SS" with two digits each.
std::string PlainFaceTime(int hour, int minute, int second);

} // namespace tw
