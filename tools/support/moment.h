// "YYYY-MM-DD HH:MM:SS" on the command line.
#pragma once

#include <optional>
#include <string>

#include "base/local_time.h"

namespace tools {

std::optional<tw::LocalTime> ParseMoment(const std::string& text);

} // namespace tools
