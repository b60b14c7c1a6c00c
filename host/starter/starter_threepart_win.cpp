// The three-part skin file (".3pic"): a short text naming one picture and
// the widths of its fixed left and right parts, optionally a glass picture
// drawn over the face (docs/pictures-and-fonts.md):
//
//     ; taskbar skin
//     Picture = bar.png
//     Left = 6
//     Right = 6
//     Glass = bar-glass.png
#include <windows.h>

#include <cctype>
#include <string>
#include <string_view>

#include "starter_pictures_win.h"

namespace {

constexpr DWORD kMaxThreePartFile = 64 * 1024; // a few lines; anything bigger is not one

// The result is a view into the caller's buffer, so it lives only as long as that text. '\r' is
// stripped at the back because lines are split at '\n' alone, which leaves it on files with
// Windows line ends.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Compares without regard to case. The casts matter: tolower is undefined for a negative char,
// which any byte above 127 can be.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool ParseWidth(std::string_view text, int& value) {
    // Five digits at most keep the sum below 100000, so it cannot overflow before the range check.
    // "016384" is refused for its length, though 16384 itself passes.
    if (text.empty() || text.size() > 5) {
        return false;
    }
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    if (number > starter::kMaxPictureSide) {
        return false;
    }
    value = number;
    return true;
}

std::string Unquote(std::string_view text) {
    // Quotes go only as a pair. Since the value was trimmed before, spaces inside the quotes
    // survive.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    return std::string(text);
}

// A name inside the file is taken in the file's own folder.
std::string BesideFile(const std::string& file, const std::string& name) {
    // Without this an empty name would index name[0] and come back as the bare folder, which the
    // caller would take for a picture.
    if (name.empty()) {
        return {};
    }
    const bool absolute = (name.size() >= 2 && name[1] == ':') || name[0] == '\\' || name[0] == '/';
    std::string full = absolute ? name : starter::FolderOf(file) + name;
    // MAX_PATH counts the terminating null, so 259 characters is the longest path. A longer one
    // becomes "", which fails the file for Picture but means no glass for Glass.
    return full.size() < MAX_PATH ? full : std::string();
}

bool ReadSmallFile(const std::string& path, std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kMaxThreePartFile;
    if (ok) {
        text.assign(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        // An empty file counts as read, and is refused later for naming no picture. A short read
        // is a failure.
        ok = text.empty() || (ReadFile(file, text.data(), DWORD(text.size()), &read, nullptr) &&
                              read == text.size());
    }
    CloseHandle(file);
    return ok;
}

} // namespace

namespace starter {

bool IsThreePartName(const std::string& path) {
    constexpr std::string_view kExtension = ".3pic";
    return path.size() > kExtension.size() &&
           SameWord(std::string_view(path).substr(path.size() - kExtension.size()), kExtension);
}

bool ReadThreePartFile(const std::string& path, ThreePartLayout& layout) {
    // The caller's layout is emptied first and filled only at the end, so a failure never leaves
    // it half read. When a key is repeated, the last line wins.
    layout = {};
    std::string text;
    if (!ReadSmallFile(path, text)) {
        return false;
    }
    ThreePartLayout read;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // On a last line without '\n', end is npos and substr takes all that remains.
        std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        // The first '=' splits the line, so a file name may contain others.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return false;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (SameWord(key, "Picture")) {
            read.picture = BesideFile(path, Unquote(value));
            if (read.picture.empty()) {
                return false;
            }
        } else if (SameWord(key, "Glass")) {
            read.glass = BesideFile(path, Unquote(value));
        } else if (SameWord(key, "Left")) {
            if (!ParseWidth(value, read.cutLeft)) {
                return false;
            }
        } else if (SameWord(key, "Right")) {
            if (!ParseWidth(value, read.cutRight)) {
                return false;
            }
        }
        // Other keys are left for later versions of the format.
    }
    // One level only: a three-part skin is never made of another.
    if (read.picture.empty() || IsThreePartName(read.picture) ||
        (!read.glass.empty() && IsThreePartName(read.glass))) {
        return false;
    }
    // The cuts are not yet checked against the picture; LoadThreePart clamps them once it knows
    // the width. With Left and Right 6 on a picture 10 wide, the right cut becomes 4.
    layout = std::move(read);
    return true;
}

} // namespace starter
