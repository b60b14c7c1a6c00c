/*
 * Cuts the template name into prefix and suffix, then tries a slot's candidate files in a fixed
 * order: tagged name, alternate, stored name. SplitTemplate must run first, because LoadSmartSlot
 * builds its candidates from the two halves.
 */
#include "config/smart_skin_search.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "config/skin_name_writer.h"
#include "config/skin_pictures.h"

namespace tw {

void SplitTemplate(SkinSet& skins, bool& useSmartSearch, const char* templateName) {
    std::string_view name = templateName;
    // Only the last zero counts: "Set10/Face0.bmp" splits into "Set10/Face" and ".bmp".
    std::size_t zero = name.rfind('0');
    skins.smartPrefix.clear();
    skins.smartSuffix.clear();
    if (!useSmartSearch || zero == std::string_view::npos) {
        useSmartSearch = false;
        return;
    }
    skins.smartPrefix = name.substr(0, zero);
    skins.smartSuffix = name.substr(zero + 1);
}

bool LoadSmartSlot(SmartSearch& search, const SmartSlot& slot) {
    std::string name = slot.storedName;
    bool found = true;
    if (search.on) {
        auto tagged = [&](const char* tag) {
            return search.skins.smartPrefix + tag + search.skins.smartSuffix;
        };
        std::string taggedName = tagged(slot.tag);
        if (*slot.tag != '\0' && NamedFileExists(search.files, taggedName.c_str())) {
            name = taggedName;
            if (slot.key != nullptr)
                WriteSkinName(search.config, name.c_str(), slot.key, slot.storedName);
        } else {
            // An alternate is loaded but still answers false, so the slot's key is emptied below
            // although a file was found.
            found = false;
            std::string alternateName = tagged(slot.alternate);
            if (*slot.alternate != '\0' && NamedFileExists(search.files, alternateName.c_str())) {
                name = alternateName;
            } else if (NamedFileExists(search.files, slot.storedName)) {
                found = true;
            }
        }
    }
    // When no candidate exists, the stored name is still handed to the port.
    LoadPicture(search.pictures, slot.picture, name.c_str());
    slot.widthMax = std::max(slot.widthMax, slot.picture.width);
    slot.heightMax = std::max(slot.heightMax, slot.picture.height);
    // With the search off found stays true, so the keys aren't touched.
    if (!found && *slot.storedName != '\0' && slot.key != nullptr)
        WriteSkinName(search.config, "", slot.key, slot.storedName);
    return found;
}

} // namespace tw
