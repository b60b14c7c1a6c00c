// What skin-check tells a skin author, in plain words, from what the
// plugin's loader made of the skin. No Win32: the gathering is elsewhere.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tools {

struct SlotSeen {
    std::string key;
    std::string configured; // the value in the file, "" when the key is absent
    std::string resolved;   // the name the plugin settled on
    bool loaded = false;
    int width = 0, height = 0;
    int kind = 0;           // the host's picture kind: 8 alpha, 9 three-part
    std::string missingWhy; // named but not loaded: why
};

struct SkinSeen {
    std::vector<SlotSeen> slots; // every picture slot of the face and the calendar
    bool smartSearch = false;
    int faceWidth = 0, faceHeight = 0;
    int taskbarThickness = 0;
    bool fallback = false; // the plugin would draw its plain look
    std::string fallbackWhy;
    int showCalendar = 0; // "Show Build-in Calendar" as the clock ends with it
    bool calendarBackground = false;
    std::vector<std::string> messages;                           // the clock's own boxes
    std::vector<std::pair<std::string, std::string>> writeBacks; // key, value
};

struct SkinVerdict {
    std::vector<std::string> lines;
    int exitCode = 0; // 0 usable, 1 the plain look
};

SkinVerdict ReportSkin(const SkinSeen& seen);

// The keys whose value in `after` differs from `before` (or is new there),
// in the order of `after`, within one section of two configuration texts;
// the alarms, which the clock saves at every start, left out.
std::vector<std::pair<std::string, std::string>>
ChangedKeys(const std::string& before, const std::string& after, const std::string& section);

} // namespace tools
