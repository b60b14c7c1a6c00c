/*
 * Loads a clock configuration into a LoadedClock by running the plugin's loader over a temporary
 * copy of the file. LoadClockForTool checks the path, makes the copy, confirms that the clock's
 * section is there, and then hands the loader ports that collect messages and failed pictures
 * instead of showing them. The copy's text is read before and after the load, so the caller can
 * compare the two. The remaining functions turn the outcome into words and prepare paths and text
 * for the tools.
 */
#include "face/tool_clock_load_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "hub/config_loader.h"
#include "config/config_names.h"
#include "config/key_names.h"
#include "config/config_port_win.h"
#include "config/font_port_win.h"
#include "config/skin_pictures.h"
#include "host_types.h"
#include "render/face_tick.h"
#include "render/gdi_text_win.h"
#include "shell.h"
#include "st_api.h"

namespace tools {

namespace {

// Holds a reference to the caller's list, so the list must outlive the port. Messages are kept in
// the order the loader raises them.
class NoteMessages final : public tw::MessagePort {
public:
    explicit NoteMessages(std::vector<std::string>& notes) : notes_(notes) {}
    void ShowPluginMessage(const char* text) override { notes_.emplace_back(text); }

private:
    std::vector<std::string>& notes_;
};

// The loader stores what the smart search settles on and its corrections:
// it works on a copy, so the author's file stays as it is.
class ScratchCopy {
public:
    // An empty path means that no temporary file was created. The attribute is reset first because
    // DeleteFileA fails on a read-only file.
    ~ScratchCopy() {
        if (!path_.empty()) {
            SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path_.c_str());
        }
    }
    bool Make(const std::string& from) {
        char folder[MAX_PATH];
        char name[MAX_PATH];
        // GetTempPathA returns 0 on failure and the size it needs when the buffer is too small, so
        // both ends are tested.
        const DWORD n = GetTempPathA(sizeof folder, folder);
        if (n == 0 || n >= sizeof folder || GetTempFileNameA(folder, "twf", 0, name) == 0)
            return false;
        // The path is stored before the copy, so the destructor removes the file even when copying
        // fails. GetTempFileNameA with 0 has already created the file, hence the overwriting copy.
        // CopyFileA carries attributes over, and a read-only source would otherwise leave a copy
        // the loader cannot write to.
        path_ = name;
        return CopyFileA(from.c_str(), name, FALSE) &&
               SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Returns "" for a file that cannot be opened as well as for an empty one; callers cannot tell the
// two apart.
std::string FileText(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    std::string text;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// The shell's own settings record, from the section the shell reads.
tw::HostSettingsRecord ShellSettingsOf(const std::string& configPath) {
    shell::ShellOptions options;
    options.configPath = configPath;
    shell::ReadShellSettings(options);
    tw::HostSettingsRecord record{};
    // Longer text is cut one byte short of the field. The record starts zeroed, so the text still
    // ends with a zero.
    const std::size_t length = std::min(options.watchedText.size(), sizeof record.watchedText - 1);
    std::memcpy(record.watchedText, options.watchedText.data(), length);
    record.defaultFont = options.defaultFont;
    record.defaultFont.handle = nullptr;
    record.taskbarThicknessA = options.taskbarThickness;
    record.taskbarThicknessB = 1;
    record.taskbarEdge = options.taskbarEdge;
    return record;
}

// The result alone does not tell a missing section from a file that would not open; `readable`
// does, and the caller picks its error text by it. The handle is closed only after a successful
// open.
bool HasClockSection(const host::ConfigSource& source, bool& readable) {
    tw::CfgHandle context{};
    readable = OpenCFGr(reinterpret_cast<tw::HostValue>(&source), &context) != FALSE;
    if (!readable)
        return false;
    const bool found = FindSection(tw::kPluginName, FALSE, &context) != FALSE;
    CloseCFGr(&context);
    return found;
}

} // namespace

// Runs before the members are destroyed, so the skin set is still there to walk. A picture counts
// as held if either its bitmap or its host data is set.
LoadedClock::~LoadedClock() {
    if (skins != nullptr) {
        tw::ForEachSkinPicture(*skins, [](tw::HostPicture& p) {
            if (p.bitmap != nullptr || p.hostData != 0)
                FreePicture(&p);
        });
    }
}

// Each early return sets out.error and leaves the rest of `out` untouched. Its config, skins and
// alarms must be non-null, since the loader fills them in place.
void LoadClockForTool(const ToolLoadRequest& request, tw::GdiLedger& ledger,
                      tw::SystemLocale& locale, LoadedClock& out) {
    const DWORD attributes = GetFileAttributesA(request.configPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        out.error = "there is no configuration file " + request.configPath;
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        out.error = request.configPath + " is a folder, not a configuration file";
        return;
    }
    ScratchCopy scratch;
    if (!scratch.Make(request.configPath)) {
        out.error = "the configuration file " + request.configPath + " could not be read";
        return;
    }
    host::ConfigSource source{};
    std::strncpy(source.path, scratch.Path().c_str(), sizeof source.path - 1);
    bool readable = false;
    if (!HasClockSection(source, readable)) {
        out.error = readable
                        ? request.configPath + " has no section [" + std::string(tw::kPluginName) +
                              "]: there is no clock configuration in it"
                        : "the configuration file " + request.configPath + " could not be read";
        return;
    }
    // Must come before the load, which may write to the copy. The shell settings below come from
    // the author's own file instead.
    out.before = FileText(scratch.Path());
    out.settings = ShellSettingsOf(request.configPath);
    // Declared outside the block because its list of missing pictures is read after the load. The
    // block's end destroys the configuration port before the copy is read again.
    FolderPicturePort pictures(request.pictureFolder);
    {
        tw::HostConfigPort cfg(reinterpret_cast<tw::HostValue>(&source));
        FolderFilePort files(request.pictureFolder);
        tw::HostFontPort fonts;
        NoteMessages messages(out.messages);
        tw::GdiTextRasterizer measure(ledger);
        tw::FaceTextSample sample{measure, locale, request.moment};
        tw::LoadServices services{cfg, messages, &out.settings, files, pictures, fonts, &sample};
        tw::LoadClockConfig(*out.config, *out.skins, *out.alarms, services);
    }
    out.missing = pictures.Missing();
    out.after = FileText(scratch.Path());
}

std::string MissingNote(const MissingPicture& m) {
    return "picture \"" + m.name + "\" " +
           (m.exists ? "could not be read (" + m.resolved + " is no picture the shell can read)"
                     : "was not found (looked for " + m.resolved + ")");
}

// The loader gives up on a skin without a main picture and digits: the
// clock then shows a plain text face of its own, not the author's.
std::string NothingToDrawWith(const tw::ClockConfig& c) {
    // An empty name reads as `is not set`; a name such as "main.bmp" reads as `("main.bmp") could
    // not be loaded`.
    auto named = [](const char* key, const char* name) {
        return "\"" + std::string(key) + "\" " +
               (*name != '\0' ? "(\"" + std::string(name) + "\") could not be loaded"
                              : "is not set");
    };
    return "the skin has no picture to draw the time with: " + named(tw::kKeyMainSkin, c.mainSkin) +
           ", and " + named(tw::kKeyNumberSkin[0], c.numberSkin[0]) +
           "; the clock would show its plain text face instead";
}

std::string Utf8Of(const std::string& text) {
    if (text.empty())
        return text;
    // Each conversion runs twice, first without a buffer to get the length. Lengths are passed
    // explicitly, so no terminator is counted. Empty text has returned already, as these calls
    // fail on length 0. Byte 0xC0 becomes U+0410 and then the two bytes D0 90.
    const int n =
        MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

std::string FolderPath(const std::string& path, bool ofFile) {
    char full[MAX_PATH];
    char* name = nullptr;
    // `name` is set to the last component inside `full`, or null if the path ends in a backslash.
    // With C:\skins as the current folder, "a.ini" gives "C:\skins\" with ofFile and
    // "C:\skins\a.ini\" without it. Nothing checks that the path exists.
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    if (n == 0 || n >= sizeof full)
        return "";
    std::string folder = ofFile && name != nullptr ? std::string(full, name) : std::string(full);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace tools
