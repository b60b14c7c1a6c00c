// The smart skin search: the file of digit 0 is a template, and every other
// picture is looked for under the same name with its last "0" replaced by a
// tag ("Tickwell0.bmp" -> "TickwellD.bmp", "Tickwell0s.bmp", ...).
#pragma once

#include <cstdint>

#include "config/config_port.h"
#include "config/file_port.h"
#include "config/picture_port.h"
#include "config/skin_set.h"

namespace tw {

// The search stays on only when switched on and the template holds a "0";
// then it is cut at its last "0" into skins.smartPrefix and smartSuffix.
// Otherwise `useSmartSearch` goes off for this run (memory only).
void SplitTemplate(SkinSet& skins, bool& useSmartSearch, const char* templateName);

struct SmartSlot {
    HostPicture& picture;
    const char* tag;        // never empty in the skin set; tested anyway
    const char* alternate;  // "" for none
    const char* storedName; // what the slot's key holds
    const char* key;        // null for the template's own key, which is never written
    std::int32_t& widthMax;
    std::int32_t& heightMax;
};

struct SmartSearch {
    ConfigPort& config; // the names settled on are written back
    FilePort& files;
    PicturePort& pictures;
    const SkinSet& skins; // the template split
    bool on;
};

// Resolves the slot's file, loads it, feeds the maxima and stores the name
// the search settled on (or empties a key whose slot found nothing). Answers
// slotFound: always true with the search off.
bool LoadSmartSlot(SmartSearch& search, const SmartSlot& slot);

} // namespace tw
