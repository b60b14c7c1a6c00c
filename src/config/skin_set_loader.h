// Loading the skin set, in the order of the load: the taskbar skin while the
// configuration is still open, then the calendar pictures, then (after the
// calendar fonts) every other picture with the smart skin search.
#pragma once

#include "config/clock_config.h"
#include "config/config_port.h"
#include "config/file_port.h"
#include "config/picture_port.h"
#include "config/skin_set.h"

namespace tw {

void LoadTaskbarSkin(SkinSet& skins, const ClockConfig& config, PicturePort& pictures);

// Feeds calendarWidth and calendarHeight.
void LoadCalendarPictures(SkinSet& skins, const ClockConfig& config, PicturePort& pictures);

struct SkinLoadPorts {
    ConfigPort& config; // the smart search writes the names it settles on
    FilePort& files;
    PicturePort& pictures;
};

// The icons, the week and day/night pictures, the template split, the main
// and glass pictures (clockHeight starts as the taller of the two), the
// smart slots and the kerning skin. Corrects kKeySuppresZeros, kKeyBlinking
// and kKeyUseSmartSkinsSearch in memory.
void LoadFacePictures(SkinSet& skins, ClockConfig& config, SkinLoadPorts& ports);

} // namespace tw
