// The settings descriptor table the host draws the plugin's settings pages
// from: 196 rows, the shared option texts, the voice language names and the
// file filter cells, all in one record the host keeps pointers into.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TorvaneSDK.h"

namespace tw {

constexpr int kSettingRowCount = 196;
constexpr int kOptionTextCount = 49;
constexpr int kVoiceLanguageCount = 46;
constexpr int kRussianVoiceLanguage = 36;

// Row type codes, as the host reads them.
constexpr std::uint32_t kRowSwitch = 1;
constexpr std::uint32_t kRowNumber = 2;
constexpr std::uint32_t kRowColour = 6;
constexpr std::uint32_t kRowText = 7;
constexpr std::uint32_t kRowBoundedNumber = 11;
constexpr std::uint32_t kRowFont = 12;
constexpr std::uint32_t kRowPicture = 14;
constexpr std::uint32_t kRowList = 16;
constexpr std::uint32_t kRowLabel = 19;
constexpr std::uint32_t kRowRect = 22;
constexpr std::uint32_t kRowTransparency = 25;
constexpr std::uint32_t kRowPage = 26;
constexpr std::uint32_t kRowFilteredFile = 27;
constexpr std::uint32_t kRowPoint = 29;
constexpr std::uint32_t kRowFlag = 256; // added to the code of six rows; its meaning is the host's

// Every list row points into this one array; lists share its entries.
extern const char* const kOptionTexts[kOptionTextCount];
// Where the lists the clock's menu shows too begin in it.
constexpr int kSayTimeOptionsAt = 19; // kKeySayTime 0 to 6
constexpr int kChimesOptionsAt = 41;  // kKeyPlayChimes 0 to 2
// The voice languages by index, as the loader's kKeyVoiceLanguage counts them.
extern const char* const kVoiceLanguageLower[kVoiceLanguageCount];
extern const char* const kVoiceLanguageUpper[kVoiceLanguageCount];

extern const char kWaveFilterDescription[];
extern const char kWaveFilterPattern[];
extern const char kPictureFilterDescription[];
extern const char kPictureFilterPattern[];

// The file rows hand the host the addresses of these cells, not of the texts.
struct FilterCells {
    const char* waveDescription = nullptr;
    const char* wavePattern = nullptr;
    const char* pictureDescription = nullptr;
    const char* picturePattern = nullptr;
};

constexpr std::size_t kDescriptionCapacity = 8192;

// Everything GetPluginInfo hands out. The host keeps the addresses between
// calls, so one instance lives as long as the plugin is loaded.
struct SettingsTable {
    PluginInfo info{};
    SettingRow rows[kSettingRowCount]{};
    // The names the host's list shows: lower case, or upper case once the
    // language's voice pack has been seen. Read with VoiceLanguageEntry.
    const char* voiceLanguages[kVoiceLanguageCount]{};
    FilterCells filters;
    char description[kDescriptionCapacity]{};
};

// A table with every row's own values and the languages in lower case; the
// addresses inside the rows are filled by LinkSettingsRows.
SettingsTable NewSettingsTable() noexcept;

// Stores the option list, language array and filter cell addresses of this
// table in its rows, and fills the filter cells.
void LinkSettingsRows(SettingsTable& table) noexcept;

} // namespace tw
