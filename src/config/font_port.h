// Font handles for the host's font records.
#pragma once

#include "TorvaneSDK.h"

namespace tw {

class FontPort {
public:
    virtual ~FontPort() = default;
    // GetFontHandle with the stock variable-pitch font as the fallback:
    // fills the record's handle word.
    virtual void MakeHandle(HostFont& font) = 0;
    virtual void FreeFont(HostFont& font) = 0;
    virtual void FreeFontEx(HostFontEx& font) = 0;
};

} // namespace tw
