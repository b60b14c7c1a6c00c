/*
 * Holds the single definition of the section name declared extern in the header.
 */
#include "config/config_names.h"

namespace tw {

const char kTaskbarClockSection[] = "TaskbarClockEx";

} // namespace tw
