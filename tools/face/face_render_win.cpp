#include "face/face_render_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "alarms/alarm.h"
#include "config/config_loader.h"
#include "config/config_names.h"
#include "config/config_port_win.h"
#include "config/font_port_win.h"
#include "config/skin_pictures.h"
#include "face/skin_folder_ports_win.h"
#include "st_api.h"
#include "host_types.h"
#include "frame/layering.h"
#include "render/clock_frames_win.h"
#include "render/clock_output.h"
#include "render/face_tick.h"
#include "render/gdi_counted_win.h"
#include "render/gdi_text_win.h"
#include "render/output_path.h"
#include "render/system_locale_win.h"
#include "shell.h"

namespace tools {

namespace {

class NoteMessages final : public tw::MessagePort {
public:
    explicit NoteMessages(std::vector<std::string>& notes) : notes_(notes) {}
    void ShowPluginMessage(const char* text) override {
        notes_.push_back(std::string("the clock would show the message \"") + text + "\"");
    }

private:
    std::vector<std::string>& notes_;
};

// The loader stores what the smart search settles on and its corrections:
// it works on a copy, so the author's file stays as it is.
class ScratchCopy {
public:
    ~ScratchCopy() {
        if (!path_.empty()) {
            SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path_.c_str());
        }
    }
    bool Make(const std::string& from) {
        char folder[MAX_PATH];
        char name[MAX_PATH];
        const DWORD n = GetTempPathA(sizeof folder, folder);
        if (n == 0 || n >= sizeof folder || GetTempFileNameA(folder, "twf", 0, name) == 0)
            return false;
        path_ = name;
        return CopyFileA(from.c_str(), name, FALSE) &&
               SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The shell's own settings record, from the section the shell reads.
tw::HostSettingsRecord ShellSettingsOf(const std::string& configPath) {
    shell::ShellOptions options;
    options.configPath = configPath;
    shell::ReadShellSettings(options);
    tw::HostSettingsRecord record{};
    const std::size_t length = std::min(options.watchedText.size(), sizeof record.watchedText - 1);
    std::memcpy(record.watchedText, options.watchedText.data(), length);
    record.defaultFont = options.defaultFont;
    record.defaultFont.handle = nullptr;
    record.taskbarThicknessA = options.taskbarThickness;
    record.taskbarThicknessB = 1;
    record.taskbarEdge = options.taskbarEdge;
    return record;
}

bool HasClockSection(const host::ConfigSource& source, bool& readable) {
    tw::CfgHandle context{};
    readable = OpenCFGr(reinterpret_cast<tw::HostValue>(&source), &context) != FALSE;
    if (!readable)
        return false;
    const bool found = FindSection(tw::kPluginName, FALSE, &context) != FALSE;
    CloseCFGr(&context);
    return found;
}

// The loader gives up on a skin without a main picture and digits: the
// clock then shows a plain text face of its own, not the author's.
std::string NothingToDrawWith(const tw::ClockConfig& c) {
    auto named = [](const char* key, const char* name) {
        return "\"" + std::string(key) + "\" " +
               (*name != '\0' ? "(\"" + std::string(name) + "\") could not be loaded"
                              : "is not set");
    };
    return "the skin has no picture to draw the time with: " + named("Main Skin", c.mainSkin) +
           ", and " + named("Number 0 Skin", c.numberSkin[0]) +
           "; the clock would show its plain text face instead";
}

std::string MissingNote(const MissingPicture& m) {
    return "picture \"" + m.name + "\" " +
           (m.exists ? "could not be read (" + m.resolved + " is no picture the shell can read)"
                     : "was not found (looked for " + m.resolved + ")");
}

// The window's shape on the region path, top row first; empty when the
// window keeps its rectangle.
std::vector<bool> RegionShape(tw::GdiLedger& ledger, const tw::HostPicture& p, bool hasAlpha,
                              int width, int height) {
    HRGN region = tw::MakePictureRegion(ledger, p, hasAlpha);
    if (region == nullptr)
        return {};
    std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            inside[static_cast<std::size_t>(y) * width + x] = PtInRegion(region, x, y) != FALSE;
    }
    DeleteObject(region);
    return inside;
}

void FreeSkinSet(tw::SkinSet& skins, tw::StretchCache& stretch) {
    tw::ReleaseStretchCache(stretch);
    tw::ForEachSkinPicture(skins, [](tw::HostPicture& p) {
        if (p.bitmap != nullptr || p.hostData != 0)
            FreePicture(&p);
    });
}

const char* PathName(tw::OutputPath path) {
    switch (path) {
        case tw::OutputPath::Layered: return "a layered window with per-pixel alpha";
        case tw::OutputPath::Region: return "a window shaped by the main picture";
        case tw::OutputPath::Taskbar: return "docked in the taskbar";
        case tw::OutputPath::Plain: return "a rectangular window";
    }
    return "";
}

} // namespace

FaceResult RenderFace(const FaceRequest& request) {
    FaceResult result;
    const DWORD attributes = GetFileAttributesA(request.configPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        result.error = "there is no configuration file " + request.configPath;
        return result;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.error = request.configPath + " is a folder, not a configuration file";
        return result;
    }
    ScratchCopy scratch;
    if (!scratch.Make(request.configPath)) {
        result.error = "the configuration file " + request.configPath + " could not be read";
        return result;
    }
    host::ConfigSource source{};
    std::strncpy(source.path, scratch.Path().c_str(), sizeof source.path - 1);
    bool readable = false;
    if (!HasClockSection(source, readable)) {
        result.error =
            readable ? request.configPath + " has no section [" + std::string(tw::kPluginName) +
                           "]: there is no clock configuration in it"
                     : "the configuration file " + request.configPath + " could not be read";
        return result;
    }

    // The records are large: on the heap, as the plugin keeps them.
    auto c = std::make_unique<tw::ClockConfig>();
    auto skins = std::make_unique<tw::SkinSet>();
    auto alarms = std::make_unique<tw::AlarmList>();
    tw::HostSettingsRecord settings = ShellSettingsOf(request.configPath);
    tw::GdiLedger ledger;
    tw::SystemLocale locale;
    FolderPicturePort pictures(request.pictureFolder);
    {
        tw::HostConfigPort cfg(reinterpret_cast<tw::HostValue>(&source));
        FolderFilePort files(request.pictureFolder);
        tw::HostFontPort fonts;
        NoteMessages messages(result.notes);
        tw::GdiTextRasterizer measure(ledger);
        // The face is sized as at a start at this moment.
        tw::FaceTextSample sample{measure, locale, request.moment};
        tw::LoadServices services{cfg, messages, &settings, files, pictures, fonts, &sample};
        tw::LoadClockConfig(*c, *skins, *alarms, services);
    }
    for (const MissingPicture& m : pictures.Missing())
        result.notes.push_back(MissingNote(m));

    tw::StretchCache stretch;
    struct Cleanup {
        tw::SkinSet& skins;
        tw::StretchCache& stretch;
        ~Cleanup() { FreeSkinSet(skins, stretch); }
    } cleanup{*skins, stretch};

    if (c->fallbackLook) {
        result.error = NothingToDrawWith(*c);
        return result;
    }

    // The start's decisions, on a system with layered windows.
    const bool skinHasAlpha = tw::FaceHasOwnAlpha(*skins);
    tw::DropClockTransparency(*c, true);
    const tw::OutputPath path = tw::ChooseClockOutput(*c, *skins, skinHasAlpha, true);
    result.outputPath = PathName(path);

    // The tick of the moment, with the blink phases set so that it lands
    // on the phase asked for.
    tw::FaceState face;
    face.separatorGlyph = request.colonShown ? ' ' : ':';
    face.textColon = request.colonShown ? ' ' : ':';
    face.decorativeFrame = request.decorativeFrame - 1;
    face.weekDayIndex = tw::WeekDayIndex(request.moment.dayOfWeek, c->weekSkinStartAt);
    tw::FaceTick(face, *c, c->faceGeometry, request.moment, locale, false);
    result.glyphs = face.glyphs;
    if (c->showTextTime)
        result.textTime = face.textTime;

    HDC context = tw::CountedMemoryDC(ledger, nullptr);
    tw::HostInfo host{};
    host.stretchContext = reinterpret_cast<tw::HostValue>(context);
    tw::RenderWin win;
    win.backgroundBrush = tw::CountedBrush(ledger, c->backgroundColor);
    win.borderBrush = tw::CountedBrush(ledger, c->borderColor);
    win.borderPen = tw::CountedPen(ledger, c->borderColor);
    tw::ClockFrame frame{*c, *skins, c->faceGeometry, face, ledger, stretch, host, win};
    frame.now = request.moment;
    frame.alarmArmed = tw::AnyAlarmArmed(*alarms);

    WindowLook look;
    // A window whose skin has no alpha of its own gets the constant alpha
    // of its transparency.
    look.constantAlpha = tw::ConstantAlpha(*c, true, skinHasAlpha).value_or(255);

    if (path == tw::OutputPath::Layered) {
        // The canvas is the main picture itself, fresh from its spare copy.
        tw::HostPicture& canvas = skins->main;
        HGDIOBJ old = SelectObject(context, static_cast<HBITMAP>(canvas.bitmap));
        tw::RestoreCanvas(ledger, context, canvas, skins->mainCopy, c->clockWidth, c->clockHeight);
        tw::ComposeClockFace(frame, context, {0, 0, c->clockWidth, c->clockHeight}, true);
        GdiFlush();
        SelectObject(context, old);
        look.constantAlpha = tw::LayeredFrameAlpha(c->clockTransparency);
        result.image = ImageOfCanvas(static_cast<const tw::Pixel*>(canvas.bits), canvas.width,
                                     canvas.height, std::min(c->clockWidth, canvas.width),
                                     std::min(c->clockHeight, canvas.height), look);
    } else {
        const bool taskbar = path == tw::OutputPath::Taskbar;
        const int width = c->clockWidth;
        const int height =
            taskbar && c->taskbarThickness > 0 ? c->taskbarThickness : c->clockHeight;
        tw::MemorySurface memory;
        if (width <= 0 || height <= 0 || !tw::MakeSurface(ledger, memory, nullptr, width, height)) {
            result.error = "the face has no size to draw";
        } else {
            // Over nothing: where the clock shows the desktop, the picture is clear.
            const RECT r = {0, 0, width, height};
            if (taskbar)
                tw::DrawTaskbarFace(frame, memory.dc, memory.dc, r);
            else
                tw::ComposeClockFace(frame, memory.dc, {0, 0, width, height}, false);
            GdiFlush();
            look.opaque = taskbar || (path == tw::OutputPath::Plain && c->backgroundType == 0);
            if (path == tw::OutputPath::Region)
                look.inside = RegionShape(ledger, skins->main, skinHasAlpha, width, height);
            result.image = ImageOfCanvas(static_cast<const tw::Pixel*>(memory.bits), width, height,
                                         width, height, look);
            tw::FreeSurface(ledger, memory);
        }
    }

    tw::CountedDeleteTool(ledger, win.borderPen);
    tw::CountedDeleteTool(ledger, win.borderBrush);
    tw::CountedDeleteTool(ledger, win.backgroundBrush);
    tw::CountedDeleteDC(ledger, context);
    return result;
}

} // namespace tools
