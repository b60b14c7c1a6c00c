// The text time: a user time format applied to a moment, with the locale's
// names and formats. The language is documented in docs/time-format.md.
#pragma once

#include <string>
#include <string_view>

#include "base/local_time.h"
#include "render/locale_port.h"

namespace tw {

std::string FormatTextTime(std::string_view format, const LocalTime& time, LocalePort& locale);

} // namespace tw
