// The font port over starter.dll's font handles.
#pragma once

#include "config/font_port.h"

namespace tw {

class HostFontPort final : public FontPort {
public:
    void MakeHandle(HostFont& font) override;
    void FreeFont(HostFont& font) override;
    void FreeFontEx(HostFontEx& font) override;
};

} // namespace tw
