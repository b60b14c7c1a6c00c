// Our own count of the GDI objects the drawing code makes and frees: the
// system's own count is not available everywhere, and a frame must free
// exactly what it made.
#pragma once

#include <cstdint>

namespace tw {

struct GdiCount {
    std::uint64_t created = 0;
    std::uint64_t deleted = 0;
    std::int64_t Live() const {
        return static_cast<std::int64_t>(created) - static_cast<std::int64_t>(deleted);
    }
};

struct GdiLedger {
    GdiCount contexts; // memory and screen device contexts
    GdiCount bitmaps;
    GdiCount tools;   // brushes and pens
    GdiCount regions; // handed to the system count as deleted

    std::uint64_t Created() const {
        return contexts.created + bitmaps.created + tools.created + regions.created;
    }
    std::uint64_t Deleted() const {
        return contexts.deleted + bitmaps.deleted + tools.deleted + regions.deleted;
    }
};

} // namespace tw
