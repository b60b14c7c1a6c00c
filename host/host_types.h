// Values the stand-in shell hands to the plugin as opaque "host values"
// (HostInfo::configSource, backdropPicture, backdropParam), shared by the
// shell and starter.dll. The plugin never looks inside them.
#pragma once

#include <windows.h>

#include "TorvaneSDK.h"

namespace host {

// HostInfo::configSource: the configuration file.
struct ConfigSource {
    char path[MAX_PATH];
};

// HostInfo::backdropPicture: what the desktop window paints.
struct Backdrop {
    tw::HostPicture* wallpaper; // null or not loaded: the colour alone
    COLORREF colour;
    int stretch; // non-zero: the wallpaper fills the screen; zero: centred
    // The desktop exactly as the shell paints it: a screen-sized, opaque,
    // 32-bit bottom-up DIB section (null when it could not be made). A
    // backdrop drawn behind a window copies its part from here, on the
    // shell's thread, so that both agree pixel for pixel.
    HBITMAP image;
    const void* imageBits;
    int imageWidth;
    int imageHeight;
};

} // namespace host
