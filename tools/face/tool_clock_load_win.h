// The clock's configuration loaded the way the plugin loads it at a start,
// without a running shell: the plugin's own loader (smart search included)
// on the host's starter.dll, over a scratch copy of the author's file, with
// relative picture names taken in a folder of the tool's choosing. Shared by
// the authors' tools that run under Wine (face, skin-check).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "alarms/alarm.h"
#include "config/clock_config.h"
#include "config/skin_set.h"
#include "face/skin_folder_ports_win.h"
#include "render/gdi_counted_win.h"
#include "base/local_time.h"
#include "render/system_locale_win.h"
#include "TorvaneSDK.h"

namespace tools {

struct ToolLoadRequest {
    std::string configPath;    // the shell's configuration file
    std::string pictureFolder; // ends with a backslash
    tw::LocalTime moment;      // the face is sized as at a start at this moment
};

struct LoadedClock {
    std::unique_ptr<tw::ClockConfig> config = std::make_unique<tw::ClockConfig>();
    std::unique_ptr<tw::SkinSet> skins = std::make_unique<tw::SkinSet>();
    std::unique_ptr<tw::AlarmList> alarms = std::make_unique<tw::AlarmList>();
    tw::HostSettingsRecord settings{};   // the shell's, from its section of the file
    std::vector<std::string> messages;   // the clock's own message boxes (CP1251)
    std::vector<MissingPicture> missing; // pictures named but not loaded
    std::string before, after;           // the file's text before and after the load
    std::string error;                   // non-empty: nothing was loaded
    ~LoadedClock();                      // frees the pictures
};

// Every picture and the stretch copies are freed with the record.
void LoadClockForTool(const ToolLoadRequest& request, tw::GdiLedger& ledger,
                      tw::SystemLocale& locale, LoadedClock& out);

// The words for a picture that was named but not loaded.
std::string MissingNote(const MissingPicture& m);
// The loader's "nothing to draw with" in words: why the plain look shows.
std::string NothingToDrawWith(const tw::ClockConfig& c);

// The clock's texts are CP1251; a terminal speaks UTF-8.
std::string Utf8Of(const std::string& text);
// The full path of a folder (of a file, with `ofFile`) with a trailing
// backslash; "" when it has none.
std::string FolderPath(const std::string& path, bool ofFile);

} // namespace tools
