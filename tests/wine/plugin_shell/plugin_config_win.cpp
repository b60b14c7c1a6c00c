// Configuration texts for a test's folder, and what the file holds afterwards.
#include "plugin_shell.h"

#include <cstring>
#include <sstream>

#include "host_types.h"
#include "st_api.h"

namespace harness {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The name of a section header line, nullopt for any other line.
std::optional<std::string> HeaderName(const std::string& raw) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const size_t close = line.find(']');
    return close == std::string::npos ? std::string() : Trim(line.substr(1, close - 1));
}

// The key of a "Key=Value" line; empty for comments and lines without one.
std::string KeyOf(const std::string& raw) {
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return {};
    const size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : Trim(line.substr(0, equals));
}

} // namespace

std::string ModeLine(ClockMode mode) {
    return "Clock Z-Order=" + std::to_string(static_cast<int>(mode));
}

std::string TickwellSection(const std::vector<std::string>& lines) {
    return WithKeys("[Tickwell]\n", lines);
}

std::optional<std::string> DefaultSkinSection() {
    return ReadFileBytes(shell::ProgramFolder() + "Skins\\Default\\default-skin.cfg");
}

std::string DefaultSkinConfig(const std::vector<std::string>& lines) {
    return WithKeys(DefaultSkinSection().value_or("[Tickwell]\n"), lines);
}

std::string WithKeys(std::string config, const std::vector<std::string>& lines) {
    std::vector<std::string> text = SplitLines(config);
    size_t begin = 0; // the first line after the section's header
    while (begin < text.size() && HeaderName(text[begin]) != "Tickwell")
        ++begin;
    if (begin == text.size())
        text.push_back("[Tickwell]");
    ++begin;
    for (const std::string& line : lines) {
        size_t end = begin;
        while (end < text.size() && !HeaderName(text[end]))
            ++end;
        const std::string key = KeyOf(line);
        size_t at = begin;
        while (at < end && (key.empty() || KeyOf(text[at]) != key))
            ++at;
        if (at < end)
            text[at] = line;
        else
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(end), line);
    }
    std::string out;
    for (const std::string& line : text)
        out += line + "\n";
    return out;
}

std::vector<std::string> PictureFaceLines(const std::string& picturePath) {
    // No digits, seconds or marker: nothing but the main picture sizes the face.
    return {"Background Type=1",
            "Main Skin=" + picturePath,
            "Use Smart Skins Search*=0",
            "Show Text Time=0",
            "Show Seconds=0",
            "AM/PM Position=2",
            "OffsetX=0",
            "OffsetY=0"};
}

bool WritePicture(const std::string& path, int width, int height, COLORREF colour) {
    ScreenPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return SaveBmp(pixels, path);
}

std::optional<Section> ReadSection(const std::string& path, const std::string& name) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return std::nullopt;
    std::optional<Section> section;
    bool inside = false;
    for (const std::string& raw : SplitLines(*bytes)) {
        if (const auto header = HeaderName(raw)) {
            inside = !section && *header == name;
            if (inside)
                section.emplace();
            continue;
        }
        const std::string key = KeyOf(raw);
        if (!inside || key.empty())
            continue;
        const std::string line = Trim(raw);
        std::string value = Trim(line.substr(line.find('=') + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        section->emplace(key, value); // the first one counts
    }
    return section;
}

std::optional<bool> ReadSwitch(const std::string& configPath, const char* key) {
    host::ConfigSource source{};
    std::strncpy(source.path, configPath.c_str(), sizeof source.path - 1);
    tw::CfgHandle context{};
    if (!OpenCFGr(reinterpret_cast<tw::HostValue>(&source), &context))
        return std::nullopt;
    FindSection("Tickwell", FALSE, &context);
    // A missing key gives each default back; a written one gives its value twice.
    const int withOn = GetCFGBool(key, -1, &context);
    const int withOff = GetCFGBool(key, 0, &context);
    CloseCFGr(&context);
    if ((withOn != 0) != (withOff != 0))
        return std::nullopt;
    return withOn != 0;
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

} // namespace harness
