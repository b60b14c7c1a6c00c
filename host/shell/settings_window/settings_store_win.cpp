// The plugin's section, read and written through starter.dll: the same store
// and the same transactions the plugin itself uses.
#include "settings_window_win.h"

#include <optional>

#include "st_api.h"

namespace shell {

namespace {

// GetCFGString hands back its default for a missing key; no stored value
// holds a line feed, so this one tells "absent" apart.
constexpr char kAbsent[] = "\n";

// Opening for reading, opening for writing and committing all name the store by this same address
// of the shell's configuration.
tw::HostValue SourceOf(const Shell& s) {
    return reinterpret_cast<tw::HostValue>(&s.config);
}

} // namespace

std::vector<std::string> ReadInitialValues(const Shell& s, const std::string& section,
                                           const std::vector<const SettingsField*>& fields) {
    // Every slot starts as absent, so a file that does not open or a section that is not found
    // still gives one starting text per field.
    std::vector<std::optional<std::string>> stored(fields.size());
    tw::CfgHandle context = {};
    if (OpenCFGr(SourceOf(s), &context)) {
        if (FindSection(section.c_str(), FALSE, &context)) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const std::string& key = fields[i]->source.key;
                // Labels keep their empty slot, so positions stay in step with the fields.
                if (key.empty()) {
                    continue;
                }
                // Room for the 261 bytes CheckValue allows, plus the terminating zero.
                char text[262] = {};
                GetCFGString(key.c_str(), kAbsent, text, sizeof text, &context);
                // A key that is present but empty is kept as an empty text, not treated as
                // missing.
                if (std::string(text) != kAbsent) {
                    stored[i] = text;
                }
            }
        }
        // Runs whenever the opening succeeded, whether or not the section was found.
        CloseCFGr(&context);
    }
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        values.push_back(InitialValue(*fields[i], stored[i]));
    }
    return values;
}

bool WriteSettings(const Shell& s, const std::string& section,
                   const std::vector<SettingsWrite>& writes) {
    tw::CfgHandle context = {};
    if (!OpenCFGw(SourceOf(s), &context)) {
        hostlog::Line("shell settings write: the configuration file could not be opened");
        return false;
    }
    bool ok = FindSection(section.c_str(), TRUE, &context) != FALSE;
    // When the section is not available an empty list takes the place of the writes, so control
    // still reaches the closing call.
    for (const SettingsWrite& write : ok ? writes : std::vector<SettingsWrite>()) {
        switch (write.kind) {
            case WriteKind::Int: SetCFGInt(write.key.c_str(), write.number, &context); break;
            case WriteKind::Hex: SetCFGHex(write.key.c_str(), write.hex, &context); break;
            case WriteKind::Text:
                SetCFGString(write.key.c_str(), write.text.c_str(), &context);
                break;
        }
    }
    // The close stands before the test of ok because && stops at the first false: the other way
    // round, a failed section lookup would leave the file open. A failed close makes the whole
    // result false.
    ok = CloseCFGw(SourceOf(s), 0, &context) != FALSE && ok;
    return ok;
}

} // namespace shell
