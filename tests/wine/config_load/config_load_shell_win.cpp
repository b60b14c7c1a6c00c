#include "config_load_shell.h"

#include <cstring>
#include <sstream>

namespace cfgload {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // Text with CRLF line ends leaves the CR behind after getline, and it would otherwise end
        // up in values and names.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The log's quoted text at `from` (the opening quote), with its escapes undone; `end` is
// left after the closing quote.
std::string Unquote(const std::string& line, size_t from, size_t* end) {
    std::string out;
    size_t i = from + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        // A backslash that ends the line has nothing to escape and is kept as it is.
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i];
            continue;
        }
        const char escaped = line[++i];
        switch (escaped) {
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'x':
                // Two hex digits follow: for \x41, i stands on the x, the digits give 65, and the
                // two steps with the loop's own ++i lead past them. Without a hex digit there,
                // stoi throws.
                out += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            default: out += escaped;
        }
    }
    // With no closing quote this is one past the line's length, where a further find gives npos;
    // LoggedWrites then drops the line.
    if (end != nullptr)
        *end = i + 1;
    return out;
}

// Returning TRUE keeps the enumeration going, so the last matching window wins, and the target
// stays untouched when none matches.
BOOL CALLBACK CollectClock(HWND window, LPARAM data) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "Tickwell") == 0)
        *reinterpret_cast<HWND*>(data) = window;
    return TRUE;
}

} // namespace

std::string TickwellPath() {
    return shell::ProgramFolder() + "Tickwell.dll";
}

ShellSession::ShellSession(const TestFolder& folder, int taskbarThickness) {
    const std::string plugins = folder.dir.File("Plugins");
    // A second session over the same folder finds the directory there already; the call then fails
    // and changes nothing.
    CreateDirectoryA(plugins.c_str(), nullptr);
    shell::ShellOptions options;
    options.configPath = folder.configPath;
    options.pluginsDir = plugins;
    options.logPath = folder.logPath;
    options.taskbarThickness = taskbarThickness;
    shell_ = shell::CreateShell(options);
}

ShellSession::~ShellSession() {
    // The plugin has to go while its shell still exists. After an explicit Stop this does nothing.
    Stop();
    if (shell_ != nullptr)
        shell::DestroyShell(shell_);
}

bool ShellSession::Start() {
    // A second Start without a Stop between is refused, so that each load is paired with one
    // unload.
    if (shell_ == nullptr || started_)
        return false;
    started_ = shell::LoadPlugin(shell_, TickwellPath());
    return started_;
}

void ShellSession::Stop() {
    if (started_)
        shell::UnloadPlugin(shell_);
    started_ = false;
}

HWND ShellSession::Clock() const {
    HWND found = nullptr;
    // This finds only windows that are not children, and only those of the calling thread. A clock
    // placed inside the desktop or the taskbar is a child window, hence the two searches below.
    EnumThreadWindows(GetCurrentThreadId(), CollectClock, reinterpret_cast<LPARAM>(&found));
    if (found == nullptr && shell_ != nullptr) {
        EnumChildWindows(shell::DesktopWindow(shell_), CollectClock,
                         reinterpret_cast<LPARAM>(&found));
        EnumChildWindows(shell::TaskbarWindow(shell_), CollectClock,
                         reinterpret_cast<LPARAM>(&found));
    }
    return found;
}

std::string TickwellSection(const std::vector<std::string>& lines) {
    std::string text = "[Tickwell]\n";
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

std::optional<Section> ReadSection(const std::string& path, const std::string& name) {
    const auto bytes = harness::ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    // Also tells whether the section was met: it stays empty until the header is found, and a
    // section without keys gives an empty map, not nullopt.
    std::optional<Section> section;
    bool inside = false;
    for (const std::string& raw : Lines(*bytes)) {
        const std::string line = Trim(raw);
        if (!line.empty() && line.front() == '[') {
            const size_t close = line.find(']');
            // Only the first section of the name is read; a later one with the same name closes
            // the reading. The comparison is case-sensitive, and blanks inside the brackets are
            // dropped.
            inside =
                !section && close != std::string::npos && Trim(line.substr(1, close - 1)) == name;
            if (inside)
                section.emplace();
            continue;
        }
        if (!inside || line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // The split is at the first equals sign, so a value may hold more of them.
        std::string value = Trim(line.substr(equals + 1));
        // The size check keeps a value that is a single quote mark from counting as a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        section->emplace(Trim(line.substr(0, equals)), value); // the first one counts
    }
    return section;
}

bool WrittenAtEveryRun(const std::string& key) {
    for (int n = 0; n < 10; ++n) {
        const std::string d = std::to_string(n);
        if (key == "Play Alarm " + d || key == "Alarm " + d + " Time (24H Format)" ||
            key == "Message " + d)
            return true;
    }
    return key == "AlarmPlaying" || key == "Talked" || key == "PlayedChime";
}

std::vector<std::pair<std::string, std::string>> LoggedWrites(const std::string& logPath,
                                                              const std::string& section) {
    std::vector<std::pair<std::string, std::string>> writes;
    // The marker ends just before the key's opening quote, which is where Unquote wants to start.
    const std::string marker = " config write [" + section + "] ";
    // A log that cannot be read counts as empty and gives no writes.
    for (const std::string& line : Lines(harness::ReadFileBytes(logPath).value_or(""))) {
        const size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        size_t next = 0;
        std::string key = Unquote(line, at + marker.size(), &next);
        // Searching from behind the key's closing quote finds the value's opening one, whatever
        // text separates the two.
        const size_t valueAt = line.find('"', next);
        if (valueAt == std::string::npos)
            continue;
        writes.emplace_back(std::move(key), Unquote(line, valueAt, nullptr));
    }
    return writes;
}

std::vector<std::string> LoggedPictureLoads(const std::string& logPath, int start) {
    std::vector<std::string> names;
    // Starts at -1 so that the first call line makes it 0. For start = 1 the first call gives 0
    // and stays outside, the second gives 1 and opens the stretch.
    int starts = -1;
    bool inside = false;
    for (const std::string& line : Lines(harness::ReadFileBytes(logPath).value_or(""))) {
        if (line.find(" call InitGlobalModule") != std::string::npos)
            inside = ++starts == start;
        else if (line.find(" return InitGlobalModule") != std::string::npos)
            inside = false;
        const size_t at = line.find(" picture load \"");
        // The 14 characters before the quote in the search text are skipped, so Unquote begins at
        // the quote itself.
        if (inside && at != std::string::npos)
            names.push_back(Unquote(line, at + 14, nullptr));
    }
    return names;
}

bool WritePicture(const std::string& path, int width, int height, COLORREF colour) {
    harness::ScreenPixels pixels;
    pixels.width = width;
    pixels.height = height;
    // Both factors are widened before multiplying, so the product is not formed in int.
    pixels.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return harness::SaveBmp(pixels, path);
}

} // namespace cfgload
