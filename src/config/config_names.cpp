#include "config/config_names.h"

namespace tw {

const char kPluginName[] = "Tickwell";
const char kTaskbarClockSection[] = "TaskbarClockEx";

} // namespace tw
