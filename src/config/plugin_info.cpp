/*
 * Fills the plugin record handed to the host and turns voice pack file names into language
 * indexes. The caller builds a search pattern with VoicePackSearchPattern, passes the names it
 * finds through VoicePackLanguage and gives the resulting set to CompletePluginInfo, which marks
 * those languages and fills in the rest of the record. The language entries may be read on another
 * thread meanwhile, so both the marking and VoiceLanguageEntry go through relaxed atomics.
 */
#include "config/plugin_info.h"

#include <atomic>
#include <cstring>

#include "config/config_names.h"
#include "config/plugin_info_texts.h"

namespace tw {

namespace {

constexpr std::size_t kMaxModulePath = 260;
constexpr std::string_view kVoicePackExtension = ".Talk";

constexpr std::string_view kDescriptionParts[] = {kPluginName,    " ",        kVersionText,
                                                  "\r\n",         kAboutText, "\r\n",
                                                  kAlarmHelpText, "\r\n\r\n", kCreditsText};

constexpr std::size_t DescriptionLength() {
    std::size_t length = 0;
    for (std::string_view part : kDescriptionParts)
        length += part.size();
    return length;
}
// Strictly less, because the terminating zero needs a byte too: at most 8191 characters fit the
// 8192 bytes.
static_assert(DescriptionLength() < kDescriptionCapacity);

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

// The parts are constant, so the text always fits the buffer.
void ComposeDescription(char (&out)[kDescriptionCapacity]) {
    std::size_t at = 0;
    for (std::string_view part : kDescriptionParts) {
        std::memcpy(out + at, part.data(), part.size());
        at += part.size();
    }
    out[at] = '\0';
}

} // namespace

int VoicePackLanguage(std::string_view fileName) noexcept {
    // Refuses a bare ".Talk" and keeps the subtraction below from wrapping round.
    if (fileName.size() <= kVoicePackExtension.size())
        return -1;
    // "russian.talk" has 12 characters; less the 5 of the extension, the stem is "russian", which
    // matches index 36.
    std::string_view stem = fileName.substr(0, fileName.size() - kVoicePackExtension.size());
    if (!SameLetters(fileName.substr(stem.size()), kVoicePackExtension))
        return -1;
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        if (SameLetters(stem, kVoiceLanguageUpper[i]))
            return i;
    return -1;
}

bool VoicePackSearchPattern(std::string_view moduleFileName, char* out,
                            std::size_t capacity) noexcept {
    constexpr std::string_view kTail = "Plugins\\*.Talk";
    if (capacity == 0)
        return false;
    out[0] = '\0';
    if (moduleFileName.size() > kMaxModulePath)
        return false;
    std::size_t slash = moduleFileName.rfind('\\');
    std::string_view folder =
        slash == std::string_view::npos ? moduleFileName : moduleFileName.substr(0, slash + 1);
    // The >= keeps a byte for the terminating zero: "C:\T\clock.exe" gives a folder of 5
    // characters, plus 14 for the tail is 19, so a capacity of 20 is the least that passes.
    if (folder.size() + kTail.size() >= capacity)
        return false;
    std::memcpy(out, folder.data(), folder.size());
    std::memcpy(out + folder.size(), kTail.data(), kTail.size());
    out[folder.size() + kTail.size()] = '\0';
    return true;
}

// Relaxed order is enough for the marks: each entry points to constant static text, so a reader
// gets one spelling or the other and depends on no other write.
PluginInfo* CompletePluginInfo(SettingsTable& table, const VoiceLanguageSet& installed) noexcept {
    // Another thread (the voice pack loader) may read an entry meanwhile.
    for (int i = 0; i < kVoiceLanguageCount; ++i)
        if (installed.installed[i])
            std::atomic_ref<const char*>(table.voiceLanguages[i])
                .store(kVoiceLanguageUpper[i], std::memory_order_relaxed);

    table.info.size = sizeof(PluginInfo);
    table.info.name = kPluginName;
    table.info.rowCount = kSettingRowCount;
    table.info.section = kPluginName;
    table.info.rows = table.rows;
    ComposeDescription(table.description);
    table.info.description = table.description;
    LinkSettingsRows(table);
    return &table.info;
}

const char* VoiceLanguageEntry(const SettingsTable& table, int index) noexcept {
    if (index < 0 || index >= kVoiceLanguageCount)
        return "";
    // The entry is not const, only this view of the table is.
    auto& entry = const_cast<const char*&>(table.voiceLanguages[index]);
    return std::atomic_ref<const char*>(entry).load(std::memory_order_relaxed);
}

} // namespace tw
