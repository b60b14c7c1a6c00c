// What the host log says the plugin asked for.
#include "plugin_shell.h"

#include <sstream>

namespace harness {

namespace {

// The log's quoted text at `from` (the opening quote), with its escapes undone; `end` is
// left after the closing quote.
std::string Unquote(const std::string& line, size_t from, size_t* end) {
    std::string out;
    size_t i = from + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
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
                out += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            default: out += escaped;
        }
    }
    if (end != nullptr)
        *end = i + 1;
    return out;
}

} // namespace

std::vector<std::string> LogLines(const std::string& logPath) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(ReadFileBytes(logPath).value_or(""));
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::pair<std::string, std::string>> LoggedWrites(const std::string& logPath,
                                                              const std::string& section) {
    std::vector<std::pair<std::string, std::string>> writes;
    const std::string marker = " config write [" + section + "] ";
    for (const std::string& line : LogLines(logPath)) {
        const size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        size_t next = 0;
        std::string key = Unquote(line, at + marker.size(), &next);
        const size_t valueAt = line.find('"', next);
        if (valueAt == std::string::npos)
            continue;
        writes.emplace_back(std::move(key), Unquote(line, valueAt, nullptr));
    }
    return writes;
}

std::vector<std::string> LoggedPictureLoads(const std::string& logPath, int start) {
    std::vector<std::string> names;
    int starts = -1;
    bool inside = false;
    for (const std::string& line : LogLines(logPath)) {
        if (line.find(" call InitGlobalModule") != std::string::npos)
            inside = ++starts == start;
        else if (line.find(" return InitGlobalModule") != std::string::npos)
            inside = false;
        const size_t at = line.find(" picture load \"");
        if (inside && at != std::string::npos)
            names.push_back(Unquote(line, at + 14, nullptr));
    }
    return names;
}

} // namespace harness
