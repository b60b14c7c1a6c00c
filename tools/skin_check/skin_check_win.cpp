// scripts/tool skin-check CONFIG_OR_FOLDER
// Tells a skin author what the plugin makes of a skin: the plugin's own
// loader and smart search run over a copy of the configuration.
#include <windows.h>

#include <cstdio>
#include <string>

#include "cfg_document.h"
#include "config/config_names.h"
#include "config/key_names.h"
#include "face/tool_clock_load_win.h"
#include "skin_check/skin_report.h"

namespace {

// Returns 2, the same code as Fail, so 0 and 1 stay free for the verdict on the skin.
int Usage() {
    std::fprintf(stderr,
                 "usage: scripts/tool skin-check [--folder DIR] CONFIG_OR_FOLDER\n"
                 "  Loads the section [Tickwell] of the configuration file CONFIG (or the one\n"
                 "  .cfg file in FOLDER) the way the clock does at its start, and says in words\n"
                 "  which picture each slot gets (also through the smart search, and what the\n"
                 "  clock would write back), which pictures are missing or unreadable, their\n"
                 "  sizes, the face size, whether it fits the configured taskbar and whether\n"
                 "  the calendar has its background. The file itself is never changed.\n"
                 "  Relative picture names are taken where the shell program would stand: the\n"
                 "  folder above \"Skins\\\" when the configuration lies in Skins\\NAME\\, else\n"
                 "  the configuration's own folder.\n"
                 "  --folder  take relative picture names in DIR instead\n"
                 "  Exit code 0: the skin is usable; 1: the clock would fall back to its plain\n"
                 "  look; 2: wrong usage or no configuration.\n");
    return 2;
}

// Ends the run when no verdict can be reached; main returns its result directly.
int Fail(const std::string& text) {
    std::fprintf(stderr, "skin-check: %s\n", tools::Utf8Of(text).c_str());
    return 2;
}

// A path that cannot be queried gives INVALID_FILE_ATTRIBUTES, which has all bits set, the
// directory bit too. It has to be ruled out first, or a missing path would count as a folder.
bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The one configuration file of a skin folder.
std::string ConfigInFolder(const std::string& folder, std::string& error) {
    // The folder must already end in a backslash, because the pattern and the found name are
    // appended as they are. Unless exactly one file matches, the result is "" and error says why.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.cfg").c_str(), &found);
    std::vector<std::string> names;
    // With no match there is no search handle, so the loop and FindClose are both skipped and
    // names stays empty.
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // A folder whose own name ends in .cfg matches the pattern too and must not count as a
            // configuration.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                names.emplace_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Several files are refused just like none: picking one would report on a skin the author may
    // not have meant.
    if (names.size() != 1) {
        error = names.empty() ? "there is no .cfg file in " + folder
                              : "there are " + std::to_string(names.size()) + " .cfg files in " +
                                    folder + ": name the one to check";
        return "";
    }
    return folder + names[0];
}

// Where the shell would stand: above "Skins\NAME\", else the folder itself.
std::string HostFolderOf(const std::string& folder) {
    // The lowered copy serves only the search. It changes ASCII letters one for one, so positions
    // found in it hold for the original, whose spelling is returned.
    std::string lower = folder;
    for (char& ch : lower)
        ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    // Exactly one folder name may follow "\skins\", which is 7 characters long. For
    // "C:\Shell\Skins\Blue\" the match is at 8, and the next backslash from 15 on is at 19, the
    // last character, so "C:\Shell\" is returned. With "Old\" behind it, 19 is no longer last and
    // the folder itself is returned, as it is for "C:\Shell\Skins\".
    const std::size_t at = lower.rfind("\\skins\\");
    if (at != std::string::npos && lower.find('\\', at + 7) == lower.size() - 1)
        return folder.substr(0, at + 1);
    return folder;
}

// An absent key and an empty value both come back as "", so the caller cannot tell them apart.
std::string Stored(const cfg::Document& doc, const std::string& key) {
    const auto value = cfg::FindValue(doc, tw::kPluginName, key);
    return value ? std::string(*value) : std::string();
}

// Ties a key of the file to the name and the picture the loader made of it. Both pointers are
// borrowed from the loaded clock, which must outlive the slot list.
struct SlotRef {
    std::string key;
    const char* name;
    const tw::HostPicture* picture;
};

// The order here is the order of the slot lines in the report, and a slot left out would be
// neither reported nor counted. The groups add up to 2 + 10 + 9 + 10 + 10 + 14 = 55 slots.
std::vector<SlotRef> Slots(const tw::ClockConfig& c, const tw::SkinSet& s) {
    std::vector<SlotRef> slots = {{tw::kKeyMainSkin, c.mainSkin, &s.main},
                                  {tw::kKeyGlassSkin, c.glassSkin, &s.glass}};
    // One index picks the key, the name and the picture, so the three arrays must keep the same
    // digit order.
    for (int i = 0; i < 10; ++i)
        slots.push_back({tw::kKeyNumberSkin[i], c.numberSkin[i], &s.digit[i]});
    slots.insert(slots.end(), {{tw::kKeyNoNumberSkin, c.noNumberSkin, &s.noNumber},
                               {tw::kKeyDotsSkin, c.dotsSkin, &s.dots},
                               {tw::kKeyNoDotsSkin, c.noDotsSkin, &s.noDots},
                               {tw::kKeyCommaSkin, c.commaSkin, &s.comma},
                               {tw::kKeyAMSkin, c.amSkin, &s.am},
                               {tw::kKeyPMSkin, c.pmSkin, &s.pm},
                               {tw::kKey24HSkin, c.h24Skin, &s.h24},
                               {tw::kKeyLeftSideSkin, c.leftSideSkin, &s.leftSide},
                               {tw::kKeyRightSideSkin, c.rightSideSkin, &s.rightSide}});
    for (int i = 0; i < 10; ++i)
        slots.push_back({tw::kKeySecondSkin[i], c.secondSkin[i], &s.second[i]});
    for (int i = 0; i < 10; ++i)
        slots.push_back({tw::kKeyDecorativeSkin[i], c.decorativeSkin[i], &s.decorative[i]});
    slots.insert(slots.end(),
                 {{tw::kKeyKerningSkin, c.kerningSkin, &s.kerning},
                  {tw::kKeyTaskbarSkin, c.taskbarSkin, &s.taskbar},
                  {tw::kKeyChimeIcon, c.chimeIcon, &s.chimeIcon},
                  {tw::kKeyAlarmIcon, c.alarmIcon, &s.alarmIcon},
                  {tw::kKey7DaysBackground, c.weekBackground, &s.weekBackground},
                  {tw::kKey7DaysSkin, c.weekSkin, &s.weekSkin},
                  {tw::kKeyTodayBackground, c.todayBackground, &s.todayBackground},
                  {tw::kKeyTodayGlass, c.todayGlass, &s.todayGlass},
                  {tw::kKeyDayIcon, c.dayIcon, &s.dayIcon},
                  {tw::kKeyNightIcon, c.nightIcon, &s.nightIcon},
                  {tw::kKeyCalendarBackground, c.calendarBackground, &s.calendarBackground},
                  {tw::kKeyCalendarGlass, c.calendarGlass, &s.calendarGlass},
                  {tw::kKeyCurrentDayBackground, c.currentDayBackground, &s.currentDayBackground},
                  {tw::kKeyCurrentDayGlass, c.currentDayGlass, &s.currentDayGlass}});
    return slots;
}

} // namespace

// Settles the configuration and the picture folder, runs the loader once, gathers what it did slot
// by slot into a SkinSeen and prints what ReportSkin says of it. Failures before the report exit
// with 2; after it the verdict gives the exit code.
int main(int argc, char** argv) {
    std::string target, folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // As the last argument, "--folder" has no value to take; it then falls through to the test
        // for unknown options and ends in the usage text.
        if (arg == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (arg.rfind("--", 0) == 0 || !target.empty()) {
            // rfind from position 0 can match only at the start, so it works as a prefix test. A
            // second target lands here as well.
            return Usage();
        } else {
            target = arg;
        }
    }
    if (target.empty())
        return Usage();
    tools::ToolLoadRequest request;
    if (IsFolder(target)) {
        std::string error;
        request.configPath = ConfigInFolder(tools::FolderPath(target, false), error);
        if (request.configPath.empty())
            return Fail(error);
    } else {
        request.configPath = target;
    }
    // A folder given on the command line is taken as it is; only the configuration's own folder
    // goes through the search for "\Skins\".
    request.pictureFolder = folder.empty()
                                ? HostFolderOf(tools::FolderPath(request.configPath, true))
                                : tools::FolderPath(folder, false);
    if (request.pictureFolder.empty())
        return Fail("the folder of the pictures has too long a name");
    // Stops a mistyped folder here, before relative picture names are looked up in it.
    if (!folder.empty() && !IsFolder(folder))
        return Fail("there is no folder " + folder);
    // The face is sized for the widest text of an ordinary afternoon.
    request.moment = {2026, 12, 18, 5, 15, 45, 38};

    // Both are handed to the loader together with the result, and being declared before it they
    // are destroyed after it.
    tw::GdiLedger ledger;
    tw::SystemLocale locale;
    tools::LoadedClock loaded;
    tools::LoadClockForTool(request, ledger, locale, loaded);
    // This test has to come before config and skins are dereferenced below.
    if (!loaded.error.empty())
        return Fail(loaded.error);
    const tw::ClockConfig& c = *loaded.config;
    const tw::SkinSet& s = *loaded.skins;

    tools::SkinSeen seen;
    // What the clock would store is found by comparing the configuration text before and after the
    // load.
    seen.writeBacks = tools::ChangedKeys(loaded.before, loaded.after, tw::kPluginName);
    // The configured names must come from the text before the load; the later text may already
    // hold what the smart search chose.
    const cfg::Document before = cfg::ParseDocument(loaded.before);
    for (const SlotRef& ref : Slots(c, s)) {
        tools::SlotSeen slot;
        slot.key = ref.key;
        slot.configured = Stored(before, ref.key);
        // What the smart search settles on goes to the file, not to the record.
        slot.resolved = *ref.name != '\0' ? ref.name : slot.configured;
        // A written-back value overrides both earlier choices. If the file says "a.bmp" and the
        // load stored "b.bmp", resolved becomes "b.bmp"; if it stored an empty value, resolved
        // becomes empty and the report says that the configured name is not used.
        for (const auto& [key, value] : seen.writeBacks) {
            if (key == ref.key)
                slot.resolved = value;
        }
        slot.loaded = tw::IsLoaded(*ref.picture);
        slot.width = ref.picture->width;
        slot.height = ref.picture->height;
        slot.kind = ref.picture->kind;
        // Missing pictures are matched by name, not by slot, so two slots naming the same absent
        // file both get the reason. The exists flag separates a file that cannot be read as a
        // picture from one that was not found.
        for (const tools::MissingPicture& m : loaded.missing) {
            if (!slot.loaded && !slot.resolved.empty() && m.name == slot.resolved)
                slot.missingWhy =
                    m.exists
                        ? "\"" + m.name + "\" is no picture the shell can read (" + m.resolved + ")"
                        : "\"" + m.name + "\" was not found (looked for " + m.resolved + ")";
        }
        seen.slots.push_back(slot);
    }
    seen.smartSearch = c.useSmartSearch;
    seen.faceWidth = c.clockWidth;
    seen.faceHeight = c.clockHeight;
    // The thickness is a product, so it is 0 when either factor is 0, and ReportSkin then leaves
    // out the taskbar line.
    seen.taskbarThickness = loaded.settings.taskbarThicknessA * loaded.settings.taskbarThicknessB;
    // The reason is filled in only for the fallback look, the one case in which ReportSkin reads
    // it.
    seen.fallback = c.fallbackLook;
    if (c.fallbackLook)
        seen.fallbackWhy = tools::NothingToDrawWith(c);
    seen.showCalendar = c.showCalendar;
    seen.calendarBackground = tw::IsLoaded(s.calendarBackground);
    seen.messages = loaded.messages;

    std::printf("skin-check: %s, pictures taken in %s\n", tools::Utf8Of(request.configPath).c_str(),
                tools::Utf8Of(request.pictureFolder).c_str());
    const tools::SkinVerdict verdict = tools::ReportSkin(seen);
    // A line may carry text with line breaks, such as a message of the clock. Each CR or LF
    // becomes a space, so one entry stays one printed line.
    for (const std::string& line : verdict.lines) {
        std::string one;
        for (char ch : line)
            one += ch == '\r' ? ' ' : ch == '\n' ? ' ' : ch;
        std::printf("%s\n", tools::Utf8Of(one).c_str());
    }
    return verdict.exitCode;
}
