/*
 * Hands out increasing numbers as font handles and keeps the unfreed ones in a set, where erasing
 * an unknown handle changes nothing.
 */
#include "fake_fonts.h"

#include <cstring>

namespace tw::fakes {

void FakeFonts::MakeHandle(HostFont& font) {
    font.handle = reinterpret_cast<HostHandle>(next_++);
    live_.insert(font.handle);
    made_.push_back({std::string(font.face, strnlen(font.face, sizeof font.face)), font.size});
}

void FakeFonts::FreeFont(HostFont& font) {
    live_.erase(font.handle);
}

void FakeFonts::FreeFontEx(HostFontEx&) {
    ++freedEx_;
}

} // namespace tw::fakes
