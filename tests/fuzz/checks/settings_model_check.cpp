/*
 * Makes a settings file from the case's bytes and follows it through the window's model: stored
 * text, shown value, what the user types, the plan of an Apply and the text committed. The plan is
 * compared with one worked out here from the same rows, and only a plan without a refusal goes on
 * to a session, whose result is parsed and read again. The rows, their initial values and their
 * current values are lists in step, so one index means one row in all three. The pages behind the
 * rows are built once and only read afterwards.
 */
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cfg_document.h"
#include "cfg_session.h"
#include "cfg_values.h"
#include "checks.h"
#include "config/config_names.h"
#include "config/plugin_info.h"
#include "config/settings_table.h"
#include "fuzz_input.h"
#include "settings_model.h"

namespace fuzzcheck {

namespace {

using shell::SettingsControl;
using shell::SettingsField;

// The clock's own pages, as the window builds them, once.
struct ClockPages {
    std::unique_ptr<tw::SettingsTable> table =
        std::make_unique<tw::SettingsTable>(tw::NewSettingsTable());
    std::vector<shell::SettingsPage> pages;
    std::vector<const SettingsField*> fields; // every row of every page, in order
    ClockPages() {
        tw::VoiceLanguageSet installed;
        installed.installed[tw::kRussianVoiceLanguage] = true;
        const tw::PluginInfo* info = tw::CompletePluginInfo(*table, installed);
        pages = shell::BuildPages(shell::RowsOfInfo(*info), tw::kPluginName);
        // The addresses are taken once pages has its final value; growing or replacing it later
        // would leave them dangling.
        for (const shell::SettingsPage& page : pages)
            for (const SettingsField& field : page.fields)
                fields.push_back(&field);
    }
};

// Built at the first call and shared by the later ones. It is const because a change made by one
// case would show in the next, whose outcome must depend on its bytes alone.
const ClockPages& Clock() {
    static const ClockPages pages;
    return pages;
}

// Values a user or an old version leaves in the file, and bytes.
std::string AnyValue(FuzzInput& in) {
    static const char* const kForms[] = {"0",
                                         "1",
                                         "000001",
                                         "-1",
                                         "2147483648",
                                         "yes",
                                         "off",
                                         "FF00FF",
                                         "#12",
                                         "0x",
                                         "Arial,12",
                                         "Arial,0",
                                         "Arial,-1",
                                         "1,2,3,4",
                                         "1,2",
                                         " 7 ",
                                         "\"x\"",
                                         "\"\"",
                                         "",
                                         "12px",
                                         "Tahoma,8,400,0,204,0",
                                         "999999999999",
                                         ",",
                                         "a,b",
                                         "1, 2, 3, 4 ",
                                         "\" q \"",
                                         "FFFFFFFF1"};
    const int pick = in.Between(0, 40);
    // Picks past the end of the list, up to 40, give raw text instead. Its length comes from one
    // byte, so it has 255 bytes at most.
    if (pick < int(std::size(kForms)))
        return kForms[pick];
    return in.Text(300);
}

// What the window reads of a stored line: GetCFGString into 262 bytes.
std::optional<std::string> AsRead(const std::optional<std::string_view>& stored) {
    // A key that is missing stays apart from one stored with an empty value: the first must show
    // the default, the second may be a text in its own right.
    if (!stored)
        return std::nullopt;
    char text[262] = {};
    cfg::CopyText(*stored, text, sizeof text);
    // Built from a C string, so a value with a NUL inside ends there, as it would for a reader of
    // the buffer.
    return std::string(text);
}

bool NamesTheSetting(const SettingsField& field, const std::string& message) {
    // An empty caption is found in every string, so the second test is what still turns down an
    // empty message for such a row.
    return message.find(field.source.caption) != std::string::npos && !message.empty();
}

// A shown value for a stored one: the stored value when it reads for the
// kind, the row's default otherwise.
std::string CheckShown(const SettingsField& field, const std::optional<std::string>& stored,
                       const std::string& shown) {
    const std::string& key = field.source.key;
    // The default is taken in the form the model shows it, by asking for the row with nothing
    // stored.
    const std::string defaultShown = shell::InitialValue(field, std::nullopt);
    const std::string s = stored.value_or(std::string());
    bool reads = false, same = false;
    switch (field.control) {
        case SettingsControl::Switch:
            reads = cfg::ParseBool(s).has_value();
            // However a true value was written, it must show as 1, and a false one as 0.
            same = reads && (*cfg::ParseBool(s) ? "1" : "0") == shown;
            break;
        case SettingsControl::Number:
        case SettingsControl::Slider:
        case SettingsControl::List:
            reads = cfg::ParseInt(s).has_value();
            // Numbers are compared, not spellings, so the shown text may be written differently. A
            // shown text that does not parse gives no value and fails.
            same = reads && cfg::ParseInt(shown) == cfg::ParseInt(s);
            break;
        case SettingsControl::Colour:
            reads = cfg::ParseHex(s).has_value();
            same = reads && cfg::ParseHex(shown) == cfg::ParseHex(s);
            break;
        case SettingsControl::Font: {
            const auto font = cfg::ParseFont(s);
            // A font that parses with a size of zero or less counts as unreadable, so the row's
            // default is expected in its place.
            reads = font && font->size > 0;
            same = reads && cfg::FormatFont(*font, false) == shown;
            break;
        }
        case SettingsControl::Rect:
            reads = cfg::ParseRect(s).has_value();
            // Here the text itself must match: a rectangle stored with extra spaces has to show
            // exactly as FormatRect writes it.
            same = reads && cfg::FormatRect(*cfg::ParseRect(s)) == shown;
            break;
        case SettingsControl::Point:
            reads = cfg::ParsePoint(s).has_value();
            same = reads && cfg::FormatPoint(*cfg::ParsePoint(s)) == shown;
            break;
        case SettingsControl::Text:
        case SettingsControl::File:
            // Any text reads, the empty one included, and must be shown unchanged.
            reads = true;
            same = shown == s;
            break;
        default:
            return shown.empty() ? "" : key + ": a row without a value shows \"" + shown + "\"";
    }
    // Overrides what the switch found. A text row with no stored value needs this too, as it was
    // compared with an empty string above.
    if (!stored || !reads)
        same = shown == defaultShown;
    if (!same)
        return key + ": \"" + s + "\" shown as \"" + shown + "\"";
    // Defaults and texts end here; only values read from the file in the other kinds are put to
    // the row's own check below.
    if (!stored || !reads || field.control == SettingsControl::Text ||
        field.control == SettingsControl::File)
        return {};
    // A number out of its row's bounds is shown as stored, and refused
    // (naming the setting) only if the user applies it.
    if (auto refused = shell::CheckValue(field, shown);
        refused && !NamesTheSetting(field, *refused))
        return key + ": its shown value \"" + shown + "\" is refused: " + *refused;
    return {};
}

// The section's stored texts after the file's lines of the written keys
// are taken out: what an Apply must leave alone.
std::vector<std::string> LinesOtherThan(const cfg::Document& doc,
                                        const std::set<std::string>& keys) {
    std::vector<std::string> lines;
    // Lines ahead of the first header belong to no section and are kept.
    std::string section;
    for (const cfg::Line& line : doc.lines) {
        if (line.kind == cfg::LineKind::Header)
            section = line.name;
        // Only the clock's own entries are left out, so XPos under [Other] stays in the list and a
        // write that strayed there would show. Leaving the keys out of both documents also lets an
        // Apply add a line that the file did not have.
        if (line.kind == cfg::LineKind::Entry && section == tw::kPluginName &&
            keys.count(line.name))
            continue;
        lines.push_back(line.text);
    }
    return lines;
}

} // namespace

std::string CheckSettingsModel(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const ClockPages& clock = Clock();
    const std::vector<const SettingsField*>& fields = clock.fields;

    // The file: the clock's section, some keys stored, comments between,
    // and another section with the same keys that nothing may touch.
    std::string file =
        "; kept as it is\r\n[Other]\r\nXPos=5\r\n[" + std::string(tw::kPluginName) + "]\r\n";
    for (const SettingsField* field : fields) {
        // The key is tested first, so a row without one uses up no bytes of the case.
        if (field->source.key.empty() || !in.Bit())
            continue;
        if (in.Byte() < 16)
            file += "# between\r\n";
        std::string value = AnyValue(in);
        // A line break inside a value would start a new line of the file, which could pass for
        // another key or a header.
        for (char& c : value)
            if (c == '\r' || c == '\n')
                c = ' ';
        file += field->source.key + "=" + value + "\r\n";
    }
    file += "; the end\r\n";
    const cfg::Document before = cfg::ParseDocument(file);

    std::vector<std::string> initial, current;
    for (const SettingsField* field : fields) {
        std::optional<std::string> stored;
        // A row without a key is shown as one with nothing stored.
        if (!field->source.key.empty())
            stored = AsRead(cfg::FindValue(before, tw::kPluginName, field->source.key));
        const std::string shown = shell::InitialValue(*field, stored);
        if (auto why = CheckShown(*field, stored, shown); !why.empty())
            return why;
        initial.push_back(shown);
        // What the user leaves or types.
        std::string typed = shown;
        // About one row in eleven is edited (24 of 256 byte values). A row without a key keeps its
        // shown text, so it never counts as changed.
        if (!field->source.key.empty() && in.Byte() < 24) {
            // An edit control's text ends at its first NUL.
            typed = AnyValue(in);
            typed.resize(std::strlen(typed.c_str()));
        }
        // Whether the typed text is acceptable is left to the row's check; what matters here is
        // that a refusal can be traced to its setting.
        if (typed != shown) {
            if (auto refused = shell::CheckValue(*field, typed);
                refused && !NamesTheSetting(*field, *refused))
                return field->source.key +
                       ": a refusal that does not name the setting: " + *refused;
        }
        current.push_back(typed);
    }

    const shell::ApplyPlan plan = shell::PlanApply(fields, initial, current);
    // The expected plan, worked out row by row: the changed rows in order, and the first refusal
    // among them.
    std::vector<std::size_t> changed;
    int firstRefused = -1;
    std::string firstRefusal;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->source.key.empty() || current[i] == initial[i])
            continue;
        changed.push_back(i);
        // Later refusals are not looked at, since the plan has room for one error and must report
        // the earliest.
        if (firstRefused < 0)
            if (auto refused = shell::CheckValue(*fields[i], current[i])) {
                // This is the row number the field carries, to match plan.errorRow, and not the
                // index i.
                firstRefused = fields[i]->row;
                firstRefusal = *refused;
            }
    }
    // One refusal holds back the whole Apply. If the third and fifth rows changed and only the
    // fifth is refused, the third must not be written either.
    if (firstRefused >= 0) {
        if (!plan.writes.empty() || plan.errorRow != firstRefused || plan.error != firstRefusal)
            return "a refused Apply that writes, or names another row";
        return {};
    }
    // Equal counts are settled here because the loops below use a write's position as an index
    // into changed.
    if (!plan.error.empty() || plan.writes.size() != changed.size())
        return "an Apply of " + std::to_string(changed.size()) + " changed keys writes " +
               std::to_string(plan.writes.size()) + (plan.error.empty() ? "" : ": " + plan.error);

    // The writes through the store's own transaction.
    cfg::Session session = cfg::OpenSession(file, true);
    cfg::SelectSection(session, tw::kPluginName, true);
    std::set<std::string> written;
    for (std::size_t w = 0; w < plan.writes.size(); ++w) {
        const shell::SettingsWrite& write = plan.writes[w];
        // Writes must follow the order of the rows, as each is paired with the changed row at the
        // same position.
        if (write.key != fields[changed[w]]->source.key)
            return "the Apply writes " + write.key + " where " + fields[changed[w]]->source.key +
                   " changed";
        written.insert(write.key);
        // Numbers and colours become text here in the store's own form; any other kind is passed
        // on as its text.
        const std::string value = write.kind == shell::WriteKind::Int ? cfg::FormatInt(write.number)
                                  : write.kind == shell::WriteKind::Hex ? cfg::FormatHex(write.hex)
                                                                        : write.text;
        cfg::SessionSet(session, write.key, value);
    }
    const cfg::Document after = cfg::ParseDocument(cfg::CommitText(session, file));
    // Compares whole lines in order, so a comment lost, moved or respelled fails as surely as a
    // changed value.
    if (LinesOtherThan(before, written) != LinesOtherThan(after, written))
        return "an Apply changed lines of keys it did not write";
    for (std::size_t w = 0; w < plan.writes.size(); ++w) {
        const SettingsField& field = *fields[changed[w]];
        const auto back = AsRead(cfg::FindValue(after, tw::kPluginName, field.source.key));
        const std::string shownAgain = shell::InitialValue(field, back);
        // What the typed text would show if it were stored as it stands. Comparing shown forms
        // lets a write respell a value but not change what it means.
        const std::string meant = shell::InitialValue(field, current[changed[w]]);
        if (shownAgain != meant)
            return field.source.key + ": \"" + current[changed[w]] + "\" applied reads back as \"" +
                   shownAgain + "\"";
    }
    return {};
}

} // namespace fuzzcheck
