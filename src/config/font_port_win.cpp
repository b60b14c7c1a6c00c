/*
 * Adapts the host's font functions to the port, passing records by address.
 */
#include "config/font_port_win.h"

#include "st_api.h"

namespace tw {

void HostFontPort::MakeHandle(HostFont& font) {
    auto fallback = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    HFONT handle = GetFontHandle(&font, fallback);
    // The returned handle is stored only when the call left the record's own handle word empty.
    if (font.handle == nullptr)
        font.handle = handle;
}

void HostFontPort::FreeFont(HostFont& font) {
    ::FreeFont(&font);
}

void HostFontPort::FreeFontEx(HostFontEx& font) {
    ::FreeFontEx(&font);
}

} // namespace tw
