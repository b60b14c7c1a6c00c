// Work records for stretched pictures, kept from frame to frame.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

// The host keeps one stretched size per work record, and a face asks for
// two sizes in turn (the kerning pieces and the step before the seconds):
// a second record keeps both made, instead of both remade every frame.
struct StretchKey {
    const void* source = nullptr; // the picture's bitmap
    int width = 0;
    int height = 0;
    bool operator==(const StretchKey&) const = default;
};

struct StretchCache {
    HostPicture spare{}; // the second work record; freed at the stop
    StretchKey keys[2];
    int next = 0; // the record a new size goes to
};

} // namespace tw
