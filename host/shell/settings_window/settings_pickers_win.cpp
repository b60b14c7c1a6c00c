// The system's colour, font and file choosers for the rows that use them.
#include "settings_window_win.h"

#include <commdlg.h>

#include <cstring>

#include "cfg_values.h"

namespace shell {

namespace {

// Offered when a row brings no complete filter of its own, as with rows of type 14.
constexpr char kPictureFilter[] = "Картинки (*.bmp;*.jpg;*.png;*.3pic)";
constexpr char kPicturePattern[] = "*.bmp;*.jpg;*.png;*.3pic";

// "name\0pattern\0...\0\0", as the file chooser reads its filter.
std::string FilterText(const SettingsField& field) {
    std::string filter;
    auto add = [&](const std::string& name, const std::string& pattern) {
        filter += name;
        // The zero is added as a single character; as a string literal it would count as empty and
        // add nothing.
        filter += '\0';
        filter += pattern;
        filter += '\0';
    };
    // Both halves are needed, since a name without a pattern, or the reverse, makes no usable
    // entry.
    if (!field.source.filterName.empty() && !field.source.filterPattern.empty()) {
        add(field.source.filterName, field.source.filterPattern);
    } else {
        add(kPictureFilter, kPicturePattern);
    }
    add("Все файлы (*.*)", "*.*");
    return filter + '\0';
}

// A file inside the shell's own folder is stored relative to it, as the
// plugin looks its pictures up from there.
std::string StoredPath(const std::string& chosen) {
    const std::string folder = ProgramFolder();
    // The length test comes first so that the comparison stays within the chosen path and
    // something is left after the cut. With a folder of 10 characters, a matching path of 17 keeps
    // its last 7. Letter case is ignored, as Windows does for file names.
    if (chosen.size() > folder.size() &&
        CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, chosen.c_str(),
                       static_cast<int>(folder.size()), folder.c_str(),
                       static_cast<int>(folder.size())) == CSTR_EQUAL) {
        return chosen.substr(folder.size());
    }
    return chosen;
}

} // namespace

// The value changes only when the user confirms. The chooser works in BBGGRR, so system-ordered
// keys pass straight through and the others are swapped on the way in and again on the way out: a
// stored FF0000 is handed over as 0x0000FF.
bool PickColour(SettingsDialog& d, HWND owner, const SettingsField& field, std::string& value) {
    const bool system = StoresSystemColour(field.source.key);
    // A text that is not a colour opens the chooser on black.
    const std::uint32_t stored = cfg::ParseHex(value).value_or(0);
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = (system ? stored : SwapRedBlue(stored)) & 0xFFFFFF;
    // The chooser writes the user's custom colours back into this array, so they are still there
    // the next time it opens from the same dialog.
    choose.lpCustColors = d.customColours;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorA(&choose)) {
        return false;
    }
    const std::uint32_t colour = choose.rgbResult & 0xFFFFFF;
    value = cfg::FormatHex(system ? colour : SwapRedBlue(colour));
    return true;
}

bool PickFont(const SettingsDialog& d, HWND owner, std::string& value) {
    cfg::FontValue font;
    // Without a usable font the chooser starts from the shell's default one.
    if (auto parsed = cfg::ParseFont(value); parsed && parsed->size > 0) {
        font = *parsed;
    } else {
        const tw::HostFont& fallback = d.shell->options.defaultFont;
        font.face = fallback.face;
        font.size = fallback.size;
        font.weight = fallback.weight;
        font.charset = fallback.charset;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTA logFont = {};
    // The structure starts zeroed and its last byte is left alone, so a long face name is cut but
    // still terminated.
    std::strncpy(logFont.lfFaceName, font.face.c_str(), LF_FACESIZE - 1);
    // A negative height asks for character height rather than cell height: 12 points at 96 dpi
    // give -16.
    logFont.lfHeight = -MulDiv(font.size, dpi, 72);
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic != 0;
    logFont.lfCharSet = static_cast<BYTE>(font.charset);
    // Bit 1 of the flags is underline and bit 2 strikeout, so 3 means both. They are packed the
    // same way after the choice.
    logFont.lfUnderline = (font.flags & 1) != 0;
    logFont.lfStrikeOut = (font.flags & 2) != 0;
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &logFont;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    if (!ChooseFontA(&choose)) {
        return false;
    }
    cfg::FontValue out;
    out.face.assign(logFont.lfFaceName, strnlen(logFont.lfFaceName, cfg::kMaxFaceLength));
    // The chooser reports tenths of a point, rounded here to whole points: 98 becomes 10. Without
    // that figure the size is worked back from the height, so -16 at 96 dpi is 12 again.
    out.size = choose.iPointSize > 0
                   ? (choose.iPointSize + 5) / 10
                   : MulDiv(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight, 72, dpi);
    out.weight = logFont.lfWeight;
    out.italic = logFont.lfItalic ? 1 : 0;
    out.charset = logFont.lfCharSet;
    out.flags = (logFont.lfUnderline ? 1 : 0) | (logFont.lfStrikeOut ? 2 : 0);
    value = cfg::FormatFont(out, false);
    return true;
}

bool PickFile(const SettingsDialog&, HWND owner, const SettingsField& field, std::string& value) {
    // The chooser's structure holds only pointers, so the filter and the folder are kept in named
    // strings that last until it returns.
    const std::string filter = FilterText(field);
    char path[MAX_PATH] = {};
    // The current value appears as the starting file name, cut if needed to leave the terminating
    // zero.
    std::strncpy(path, value.c_str(), MAX_PATH - 1);
    const std::string folder = ProgramFolder();
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = owner;
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = path;
    open.nMaxFile = MAX_PATH;
    open.lpstrInitialDir = folder.c_str();
    open.lpstrTitle = field.source.caption.c_str();
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameA(&open)) {
        return false;
    }
    value = StoredPath(path);
    return true;
}

} // namespace shell
