// The shell's own settings: the section "Torvane" of the configuration file
// and Torvane.exe's command line over it.
#include "shell_internal.h"

#include <cstdlib>
#include <cstring>

#include "st_api.h"
#include "shell_names.h"

namespace shell {

namespace {

// A drive letter or a leading slash is enough, so "C:x" and "\x" count as absolute too; FullPath
// completes them from the current drive and directory.
bool IsAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') ||
           (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// Keeps the trailing slash so that a name can be appended directly. A path without a folder gives
// an empty string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A path from the configuration file: relative ones start at its folder.
std::string FromConfig(const std::string& configPath, const char* value) {
    const std::string text = value;
    // With the configuration in "D:\Shell\Torvane.cfg", "art\sky.bmp" becomes
    // "D:\Shell\art\sky.bmp", whatever the current directory is.
    return FullPath(IsAbsolute(text) ? text : FolderOf(configPath) + text);
}

// Splits at semicolons and commas and trims spaces around each item, but keeps those inside:
// "a.dll; my b.dll,,c.dll" gives "a.dll", "my b.dll" and "c.dll".
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    // The added semicolon closes the last item, which would otherwise be lost.
    for (const char c : text + ";") {
        if (c == ';' || c == ',') {
            const size_t first = item.find_first_not_of(' ');
            // An item that is empty or only spaces is dropped.
            if (first != std::string::npos) {
                items.push_back(item.substr(first, item.find_last_not_of(' ') - first + 1));
            }
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

// A COLORREF keeps red in its lowest byte, the reverse of RRGGBB: 0xFF8000 becomes 0x000080FF.
// ToRrggbb is the way back.
COLORREF FromRrggbb(DWORD value) {
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

DWORD ToRrggbb(COLORREF colour) {
    return (DWORD{GetRValue(colour)} << 16) | (DWORD{GetGValue(colour)} << 8) | GetBValue(colour);
}

// Accepts decimal text only if it is used up to its end, so "12px" fails. On failure out keeps its
// value, which lets callers pass a setting directly.
bool ParseInt(const std::string& text, long minValue, long maxValue, int& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < minValue || value > maxValue) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ParseColour(std::string text, COLORREF& out) {
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
    }
    // The check has to come before strtoul, which would also take a sign or a "0x" prefix:
    // "0x12ab" is six characters long but no colour.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return false;
    }
    out = FromRrggbb(static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 16)));
    return true;
}

// Changes only A to Z and so does not depend on the locale, which is enough for comparing option
// words.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

} // namespace

// Ends in a backslash. A path that fills the buffer may be cut short, so it is treated like a
// failure and the current directory is used.
std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return ".\\";
    }
    return FolderOf(path);
}

// Resolves against the current directory without checking that anything exists there. An empty
// path stays empty, since that means "not set", and a path that fails or is too long comes back
// unchanged.
std::string FullPath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? path : std::string(full, length);
}

// An empty folder stays empty, so that JoinPath gives "x.dll" and not "\x.dll", which would point
// at the root of the drive.
std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return WithBackslash(folder) + name;
}

std::string HandleText(const void* handle) {
    // An unsigned long has 32 bits on Windows, so the text is ten characters and a terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(handle)));
    return text;
}

// The options come in holding the defaults, and a key replaces its value only if it is present and
// usable. False means that the file is missing or could not be opened; configPath has been filled
// in even then. A file without the section still counts as read.
bool ReadShellSettings(ShellOptions& options) {
    if (options.configPath.empty()) {
        options.configPath = ProgramFolder() + "Torvane.cfg";
    }
    options.configPath = FullPath(options.configPath);
    // The length limit keeps the copy into source.path below, terminator included, within MAX_PATH
    // bytes.
    if (options.configPath.size() >= MAX_PATH ||
        GetFileAttributesA(options.configPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    host::ConfigSource source = {};
    std::memcpy(source.path, options.configPath.c_str(), options.configPath.size() + 1);
    tw::CfgHandle context = {};
    if (!OpenCFGr(reinterpret_cast<tw::HostValue>(&source), &context)) {
        return false;
    }
    if (FindSection("Torvane", FALSE, &context)) {
        char text[262] = {};
        GetCFGString("Wallpaper", "", text, sizeof text, &context);
        if (text[0] != '\0') {
            options.wallpaper = FromConfig(options.configPath, text);
        }
        // The current colour goes in as RRGGBB, the form the file uses, and the result is turned
        // back, so a missing key leaves the colour as it was.
        options.wallpaperColour =
            FromRrggbb(GetCFGHex("Wallpaper Color", ToRrggbb(options.wallpaperColour), &context));
        options.wallpaperStretch =
            GetCFGBool("Stretch Wallpaper", options.wallpaperStretch ? -1 : 0, &context) != 0;
        const int edge = GetCFGInt("Taskbar Edge", options.taskbarEdge, &context);
        // A value out of range is ignored and the earlier edge stays; the thickness below is
        // treated the same way.
        if (edge >= kEdgeLeft && edge <= kEdgeBottom) {
            options.taskbarEdge = edge;
        }
        const int thickness = GetCFGInt("Taskbar Thickness", options.taskbarThickness, &context);
        if (thickness >= kMinThickness && thickness <= kMaxThickness) {
            options.taskbarThickness = thickness;
        }
        // The buffer is shared by several keys, so it is emptied before each read to keep an
        // earlier key's text from being taken for this one.
        text[0] = '\0';
        GetCFGString("Theme", options.watchedText.c_str(), text, sizeof text, &context);
        if (text[0] != '\0') {
            options.watchedText = text;
        }
        // The key is read into a copy, which replaces the default only if it has a positive size
        // and a face name.
        tw::HostFont font = options.defaultFont;
        GetCFGFont("Default Font", &font, &context);
        if (font.size > 0 && font.face[0] != '\0') {
            // A handle carried over from the old default would not match the new description.
            font.handle = nullptr;
            options.defaultFont = font;
        }
        text[0] = '\0';
        GetCFGString("Plugins Folder", "", text, sizeof text, &context);
        if (text[0] != '\0') {
            options.pluginsDir = WithBackslash(FromConfig(options.configPath, text));
        }
        text[0] = '\0';
        GetCFGString("Plugins", "", text, sizeof text, &context);
        if (text[0] != '\0') {
            options.plugins = SplitList(text);
        }
    }
    CloseCFGr(&context);
    return true;
}

// Works in two passes, because the configuration file must be read before the other options can
// override it, wherever --config stands. If help or error is set in the result, the options are
// incomplete and should not be used.
CommandLine ParseShellArguments(const std::vector<std::string>& args) {
    CommandLine result;
    // "--name value" or "--name=value".
    struct Option {
        std::string name, value;
        bool hasValue = false;
    };
    std::vector<Option> parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        Option option;
        const std::string& arg = args[i];
        // Help ends the parse at once, before any file is read.
        if (arg == "-h" || arg == "/?" || arg == "--help") {
            result.help = true;
            return result;
        }
        if (arg == "--settings") {
            result.options.openSettings = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            result.error = "unexpected argument \"" + arg + "\"";
            return result;
        }
        const size_t equals = arg.find('=');
        // For "--seconds=30" the equals sign is at 9, so the name is the 7 characters from 2 on.
        // "--name=" counts as having a value, an empty one.
        option.name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        if (equals != std::string::npos) {
            option.value = arg.substr(equals + 1);
            option.hasValue = true;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with "--", and is skipped by the loop.
            option.value = args[++i];
            option.hasValue = true;
        }
        if (!option.hasValue) {
            result.error = "--" + option.name + " needs a value";
            return result;
        }
        parsed.push_back(option);
    }
    ShellOptions& o = result.options;
    // If --config is given more than once, the last one counts.
    for (const Option& option : parsed) {
        if (option.name == "config") {
            o.configPath = FullPath(option.value);
        }
    }
    const bool openSettings = o.openSettings;
    // The result is not examined: without a configuration file the defaults stand.
    ReadShellSettings(o);
    o.openSettings = openSettings;
    bool pluginsGiven = false;
    for (const Option& option : parsed) {
        const std::string& name = option.name;
        const std::string& value = option.value;
        if (name == "config") {
            continue;
        } else if (name == "plugins") {
            // Relative paths on the command line start at the current directory, while those in
            // the file start at the file's folder.
            o.pluginsDir = WithBackslash(FullPath(value));
        } else if (name == "plugin") {
            // The first --plugin discards the list from the configuration file; later ones add to
            // the new list.
            if (!pluginsGiven) {
                o.plugins.clear();
                pluginsGiven = true;
            }
            o.plugins.push_back(value);
        } else if (name == "wallpaper") {
            o.wallpaper = value == "none" ? std::string() : FullPath(value);
        } else if (name == "wallpaper-colour" || name == "wallpaper-color") {
            if (!ParseColour(value, o.wallpaperColour)) {
                result.error = "--" + name + " wants RRGGBB, not \"" + value + "\"";
            }
        } else if (name == "wallpaper-mode") {
            const std::string mode = Lower(value);
            if (mode == "stretch") {
                o.wallpaperStretch = true;
            } else if (mode == "centre" || mode == "center") {
                o.wallpaperStretch = false;
            } else {
                result.error = "--wallpaper-mode is stretch or centre, not \"" + value + "\"";
            }
        } else if (name == "taskbar-edge") {
            const int edge = EdgeFromName(Lower(value));
            // EdgeFromName reports an unknown name with a negative number, which must not reach
            // taskbarEdge.
            if (edge < 0) {
                result.error =
                    "--taskbar-edge is left, top, right or bottom, not \"" + value + "\"";
            } else {
                o.taskbarEdge = edge;
            }
        } else if (name == "taskbar-thickness") {
            if (!ParseInt(value, kMinThickness, kMaxThickness, o.taskbarThickness)) {
                result.error = "--taskbar-thickness wants " + std::to_string(kMinThickness) +
                               " to " + std::to_string(kMaxThickness) + " pixels, not \"" + value +
                               "\"";
            }
        } else if (name == "seconds") {
            // The upper limit is seven days, 604800 seconds, which keeps the milliseconds in
            // RunMessageLoop within a UINT. 0 means no time limit.
            if (!ParseInt(value, 0, 7 * 24 * 3600, o.seconds)) {
                result.error = "--seconds wants a whole number of seconds, not \"" + value + "\"";
            }
        } else if (name == "screenshot") {
            const std::string lower = Lower(value);
            // The extension is checked here so that a wrong one is refused at the start and not
            // after the whole run, when SaveScreenshot would reject it. More than four characters
            // are required, so ".png" alone is no file name.
            const bool png = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
            const bool bmp = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".bmp") == 0;
            if (!png && !bmp) {
                result.error = "--screenshot writes .png or .bmp files, not \"" + value + "\"";
            } else {
                o.screenshot = FullPath(value);
            }
        } else if (name == "settings-page") {
            if (!ParseInt(value, 1, 99, o.settingsPage)) {
                result.error = "--settings-page wants a page number from 1, not \"" + value + "\"";
            } else {
                // Users count pages from 1 and the shell from 0, so "3" is stored as 2. Naming a
                // page also opens the settings window.
                o.settingsPage -= 1;
                o.openSettings = true;
            }
        } else if (name == "log") {
            o.logPath = FullPath(value);
        } else if (name == "costs") {
            o.costsPath = FullPath(value);
        } else if (name == "theme") {
            o.watchedText = value;
        } else {
            result.error = "unknown option --" + name;
        }
        // The first error stops the parse, so a later one cannot overwrite its message.
        if (!result.error.empty()) {
            return result;
        }
    }
    return result;
}

// The text is kept by hand beside ParseShellArguments, so a new option has to be added in both
// places. The thickness range is written out as numbers here, while the parser uses kMinThickness
// and kMaxThickness.
std::string ShellUsage() {
    return "Torvane: the stand-in Torvane shell.\n"
           "Usage: Torvane.exe [options]\n"
           "  --config FILE           configuration file (default: Torvane.cfg beside the "
           "program)\n"
           "  --plugins DIR           where plugins are loaded from (default: Plugins\\ beside "
           "it)\n"
           "  --plugin NAME           load this DLL of the plugins folder (repeatable;\n"
           "                          default: every *.dll there)\n"
           "  --wallpaper FILE|none   desktop picture (BMP, PNG, JPEG)\n"
           "  --wallpaper-colour RRGGBB  desktop colour around and behind the picture\n"
           "  --wallpaper-mode stretch|centre\n"
           "  --taskbar-edge left|top|right|bottom\n"
           "  --taskbar-thickness N   taskbar thickness in pixels (8 to 400)\n"
           "  --theme TEXT            the theme name plugins watch\n"
           "  --seconds N             run N seconds, then stop (0: until closed)\n"
           "  --screenshot FILE       .png or .bmp of the whole screen, just before the stop\n"
           "  --log FILE              host log: one line per event\n"
           "  --costs FILE            at the end, the loop's dispatches: count and time by\n"
           "                          message (and timer id), the waits between them\n"
           "  --settings              open the first plugin's settings window\n"
           "  --settings-page N       open it on page N (1 first)\n"
           "  --help                  this text\n"
           "Options override the section [Torvane] of the configuration file.\n";
}

} // namespace shell
