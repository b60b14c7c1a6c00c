// The clock window's one tool in the host's tooltip control: the date.
// The record is the 44-byte TOOLINFOA (with lParam), all zero until the
// first date change fills it; the stop removes the tool with the same record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TorvaneSDK.h"

namespace tw {

struct DateTipRecord {
    std::uint32_t size; // 44 once the tool was added
    std::uint32_t flags;
    HostHandle window;
    std::uintptr_t id;
    HostRect rect;
    HostHandle instance;
    char* text;
    std::intptr_t lParam;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(DateTipRecord) == 44);
static_assert(offsetof(DateTipRecord, rect) == 16);
static_assert(offsetof(DateTipRecord, text) == 36);
#endif

struct DateTooltip {
    DateTipRecord record;
    char text[261];
};

} // namespace tw
