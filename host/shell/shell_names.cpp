/*
 * Translates between numbers and the texts of the host log, using fixed tables and no shared
 * mutable state. A message box style is read as fields of four bits followed by single flags, both
 * to spell it out and to find its default button. Values the tables do not hold come out as
 * numbers, "?" or -1, so callers get a result for every input.
 */
#include "shell_names.h"

#include <cstdio>
#include <iterator>
#include <vector>

namespace shell {

namespace {

// A null name marks a value that is left out of the text.
struct Named {
    unsigned value;
    const char* name;
};

// Four digits are the minimum, not a limit: 0x400000 prints in full, and the buffer holds all
// eight digits of a 32-bit value.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

} // namespace

std::string MessageBoxStyleText(unsigned style) {
    static const char* const buttons[] = {
        "MB_OK",    "MB_OKCANCEL",    "MB_ABORTRETRYIGNORE", "MB_YESNOCANCEL",
        "MB_YESNO", "MB_RETRYCANCEL", "MB_CANCELTRYCONTINUE"};
    static const char* const icons[] = {nullptr, "MB_ICONHAND", "MB_ICONQUESTION",
                                        "MB_ICONEXCLAMATION", "MB_ICONASTERISK"};
    static const Named modes[] = {
        {0x0000, nullptr}, {0x1000, "MB_SYSTEMMODAL"}, {0x2000, "MB_TASKMODAL"}};
    static const Named flags[] = {
        {0x4000, "MB_HELP"},           {0x8000, "MB_NOFOCUS"},
        {0x10000, "MB_SETFOREGROUND"}, {0x20000, "MB_DEFAULT_DESKTOP_ONLY"},
        {0x40000, "MB_TOPMOST"},       {0x80000, "MB_RIGHT"},
        {0x100000, "MB_RTLREADING"},   {0x200000, "MB_SERVICE_NOTIFICATION"}};
    std::string text;
    auto add = [&](const std::string& part) {
        if (!text.empty()) {
            text += '|';
        }
        text += part;
    };
    // Example: 0x40124 has type 4, icon 2, default button 1 and the flag 0x40000, which gives
    // "MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2|MB_TOPMOST".
    const unsigned type = style & 0xF;
    add(type < std::size(buttons) ? buttons[type] : "MB_TYPE(" + std::to_string(type) + ")");
    const unsigned icon = (style & 0xF0) >> 4;
    if (icon < std::size(icons)) {
        if (icons[icon] != nullptr) {
            add(icons[icon]);
        }
    } else {
        add("MB_ICON(" + Hex(icon << 4) + ")");
    }
    const unsigned defaultButton = (style & 0xF00) >> 8;
    if (defaultButton != 0) {
        // The field counts from 0 while the names count from 1, so 0x100 is MB_DEFBUTTON2. The
        // first button is the normal case and is not mentioned.
        add("MB_DEFBUTTON" + std::to_string(defaultButton + 1));
    }
    for (const Named& mode : modes) {
        if ((style & 0x3000) == mode.value && mode.name != nullptr) {
            add(mode.name);
        }
    }
    // Starts with the bits of the fields handled above and gains each flag in the table; what
    // remains of the style is printed in hex, so an unfamiliar bit still shows in the log.
    unsigned known = 0x3FFF;
    for (const Named& flag : flags) {
        known |= flag.value;
        if ((style & flag.value) != 0) {
            add(flag.name);
        }
    }
    if ((style & ~known) != 0) {
        add(Hex(style & ~known));
    }
    return text;
}

// For 0x104 the type gives {6, 7} and the index is 1, so the answer is 7, IDNO. For 0x304 index 3
// is past the end and the first button, 6, is returned. An unknown type counts as a lone OK
// button.
int MessageBoxDefaultAnswer(unsigned style) {
    // IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4, IDIGNORE 5, IDYES 6, IDNO 7,
    // IDHELP 9, IDTRYAGAIN 10, IDCONTINUE 11; a help button comes last.
    static const std::vector<int> buttons[] = {{1},    {1, 2}, {3, 4, 5},  {6, 7, 2},
                                               {6, 7}, {4, 2}, {2, 10, 11}};
    const unsigned type = style & 0xF;
    // A copy, because the help button is added to it and the static table must stay unchanged.
    std::vector<int> shown = type < std::size(buttons) ? buttons[type] : std::vector<int>{1};
    if ((style & 0x4000) != 0) {
        shown.push_back(9);
    }
    const unsigned index = (style & 0xF00) >> 8;
    return index < shown.size() ? shown[index] : shown[0];
}

std::string MessageBoxAnswerText(int answer) {
    // The position in the table is the answer's value, so the order must not change.
    static const char* const names[] = {"0 (failed)", "IDOK",     "IDCANCEL",   "IDABORT",
                                        "IDRETRY",    "IDIGNORE", "IDYES",      "IDNO",
                                        "IDCLOSE",    "IDHELP",   "IDTRYAGAIN", "IDCONTINUE"};
    if (answer >= 0 && answer < static_cast<int>(std::size(names))) {
        return names[answer];
    }
    return std::to_string(answer);
}

std::string MouseMessageText(unsigned message) {
    static const Named names[] = {{0x0200, "WM_MOUSEMOVE"},     {0x0201, "WM_LBUTTONDOWN"},
                                  {0x0202, "WM_LBUTTONUP"},     {0x0203, "WM_LBUTTONDBLCLK"},
                                  {0x0204, "WM_RBUTTONDOWN"},   {0x0205, "WM_RBUTTONUP"},
                                  {0x0206, "WM_RBUTTONDBLCLK"}, {0x0207, "WM_MBUTTONDOWN"},
                                  {0x0208, "WM_MBUTTONUP"},     {0x0209, "WM_MBUTTONDBLCLK"}};
    for (const Named& named : names) {
        if (named.value == message) {
            return named.name;
        }
    }
    return Hex(message);
}

const char* EdgeName(int edge) {
    // In the order of the kEdge constants, 0 to 3. The strings are static; the caller does not
    // free them.
    static const char* const names[] = {"left", "top", "right", "bottom"};
    return edge >= 0 && edge < 4 ? names[edge] : "?";
}

// Takes the name or the digit, so "top" and "1" both give 1. The comparison is exact: "Top" gives
// -1.
int EdgeFromName(const std::string& name) {
    for (int edge = 0; edge < 4; ++edge) {
        if (name == EdgeName(edge) || name == std::to_string(edge)) {
            return edge;
        }
    }
    return -1;
}

} // namespace shell
