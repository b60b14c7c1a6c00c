/*
 * Turns a plugin's descriptor table into pages of fields, and edited texts back into typed writes.
 * RowsOfInfo copies the table, BuildPages sorts the copies into pages and works out number ranges,
 * and InitialValue gives each control its first text. PlanApply later compares those first texts
 * with the current ones, passes each changed one through CheckValue and collects the writes.
 * Nothing is remembered between calls, so the caller has to keep the initial texts for the
 * comparison.
 */
#include "settings_model.h"

#include <cstring>

#include "cfg_values.h"

namespace shell {

namespace {

// Texts handed over by a plugin are read no further than its buffers go.
constexpr std::size_t kRowTextLimit = 262;
// One byte less than the 262-byte limit, which leaves room for the terminating zero: 261 bytes
// pass, 262 are refused.
constexpr std::int32_t kMaxTextLength = 261;

// A null address gives an empty text. When no terminating zero is found, the text is cut at the
// limit instead of being read on.
std::string TextAt(const char* text) {
    return text == nullptr ? std::string() : std::string(text, strnlen(text, kRowTextLimit));
}

// A cell holding the address of a text.
std::string TextInCell(std::uintptr_t cell) {
    // Two steps are followed here: the cell leads to a pointer, and the pointer to the text. A
    // zero cell and a null pointer inside the cell both end as an empty text.
    return cell == 0 ? std::string() : TextAt(*reinterpret_cast<const char* const*>(cell));
}

std::string Quoted(const SettingsField& field) {
    return "«" + field.source.caption + "»";
}

// A list belongs here because what it stores is the index of the chosen option.
bool IsNumberKind(SettingsControl c) {
    return c == SettingsControl::Number || c == SettingsControl::Slider ||
           c == SettingsControl::List;
}

// A count of 4 selects the rectangle parser and any other count the point parser. The result is
// the message for the user, or nothing when the text is acceptable.
std::optional<std::string> CheckNumbers(const SettingsField& field, std::string_view text,
                                        int count) {
    if (text.empty()) {
        return std::nullopt; // left blank: the setting keeps its default
    }
    const bool ok =
        count == 4 ? cfg::ParseRect(text).has_value() : cfg::ParsePoint(text).has_value();
    if (ok) {
        return std::nullopt;
    }
    return Quoted(field) +
           (count == 4 ? ": введите четыре целых числа." : ": введите два целых числа.");
}

} // namespace

SettingsControl ControlOfType(std::uint32_t type) {
    // Only the low byte selects the control, so a type of 258 (256 + 2) is still a Number.
    switch (type & 0xFF) {
        case 26: return SettingsControl::Page;
        case 19: return SettingsControl::Label;
        case 1: return SettingsControl::Switch;
        case 2:
        case 11: return SettingsControl::Number;
        case 25: return SettingsControl::Slider;
        case 16: return SettingsControl::List;
        case 6: return SettingsControl::Colour;
        case 7: return SettingsControl::Text;
        case 12: return SettingsControl::Font;
        case 14:
        case 27: return SettingsControl::File;
        case 22: return SettingsControl::Rect;
        case 29: return SettingsControl::Point;
        // An unrecognised type is not dropped: BuildPages still makes a field of it, InitialValue
        // starts it empty and CheckValue accepts its text.
        default: return SettingsControl::Unknown;
    }
}

const char* ControlName(SettingsControl control) {
    switch (control) {
        case SettingsControl::Page: return "page";
        case SettingsControl::Label: return "label";
        case SettingsControl::Switch: return "switch";
        case SettingsControl::Number: return "number";
        case SettingsControl::Slider: return "slider";
        case SettingsControl::List: return "list";
        case SettingsControl::Colour: return "colour";
        case SettingsControl::Text: return "text";
        case SettingsControl::Font: return "font";
        case SettingsControl::File: return "file";
        case SettingsControl::Rect: return "rect";
        case SettingsControl::Point: return "point";
        case SettingsControl::Unknown: break;
    }
    return "unknown";
}

// Each table row yields exactly one entry, even when its texts are empty, so an index in the
// result is also the index in the plugin's table. BuildPages relies on this for the row numbers.
std::vector<SettingsRow> RowsOfInfo(const tw::PluginInfo& info) {
    std::vector<SettingsRow> rows;
    if (info.rows == nullptr) {
        return rows;
    }
    rows.reserve(info.rowCount);
    for (std::uint32_t i = 0; i < info.rowCount; ++i) {
        const tw::SettingRow& r = info.rows[i];
        SettingsRow row;
        row.key = TextAt(r.key);
        row.type = r.type;
        row.caption = TextAt(r.caption);
        const SettingsControl control = ControlOfType(r.type);
        // In file rows these cells are not numbers, so they are never narrowed into value and
        // data1. Type 27 brings its own filter; type 14 leaves both filter texts empty.
        if (control == SettingsControl::File) {
            if ((r.type & 0xFF) == 27) {
                row.filterName = TextInCell(r.value);
                row.filterPattern = TextInCell(r.data1);
            }
        } else {
            // The narrowing keeps the low 32 bits, so a cell of 0xFFFFFFFF reads as -1.
            row.value = static_cast<std::int32_t>(r.value);
            row.data1 = static_cast<std::int32_t>(r.data1);
            row.data2 = static_cast<std::int32_t>(r.data2);
        }
        if (control == SettingsControl::List) {
            // For a list this cell is the address of an array of texts, so the number just taken
            // from it means nothing and is cleared.
            row.data2 = 0;
            const auto* list = reinterpret_cast<const char* const*>(r.data2);
            // The highest index is inclusive: data1 = 2 reads entries 0, 1 and 2. A negative index
            // or a null array gives no options, and 256 caps how far the array is read. A null
            // entry becomes an empty option, which keeps later indexes in step.
            for (std::int32_t k = 0; list != nullptr && k <= row.data1 && k < 256; ++k) {
                row.options.push_back(TextAt(list[k]));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SettingsPage> BuildPages(const std::vector<SettingsRow>& rows,
                                     const std::string& pluginName) {
    std::vector<SettingsPage> pages;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SettingsRow& row = rows[i];
        SettingsField field;
        // The index counts page rows too: a page, a switch and a number give the two fields rows 1
        // and 2. Control ids and error reports are built on this number.
        field.row = static_cast<int>(i);
        field.source = row;
        field.control = ControlOfType(row.type);
        field.flagged = (row.type & 256) != 0;
        if (field.control == SettingsControl::Page) {
            SettingsPage page;
            page.title = row.caption;
            page.row = field.row;
            pages.push_back(std::move(page));
            continue;
        }
        // This can only happen before the first page row; afterwards there is a last page to add
        // to. The row -1 marks a page that no table row stands for.
        if (pages.empty()) {
            SettingsPage page;
            page.title = pluginName;
            page.row = -1;
            pages.push_back(std::move(page));
        }
        const std::uint32_t code = row.type & 0xFF;
        if (field.control == SettingsControl::Number || field.control == SettingsControl::Slider) {
            // Type 2 with both bounds zero means no limits at all. Types 11 and 25 take their
            // bounds literally, so 0 and 0 there would admit only 0.
            field.bounded = code != 2 || row.data1 != 0 || row.data2 != 0;
            field.low = row.data1;
            field.high = row.data2;
            // With low 10 and high 5, for example, no number could pass CheckValue, so the range
            // is ignored.
            if (field.bounded && field.low > field.high) {
                field.bounded = false; // a table that says nothing usable
            }
        } else if (field.control == SettingsControl::List) {
            field.bounded = true;
            field.low = 0;
            // The range follows the options actually read, not data1: three options give 0..2. A
            // list without options accepts only 0.
            field.high =
                row.options.empty() ? 0 : static_cast<std::int32_t>(row.options.size()) - 1;
        }
        // Adding to these vectors may move their elements, so pointers to fields, such as
        // PlanApply takes, must be gathered after the pages are complete.
        pages.back().fields.push_back(std::move(field));
    }
    return pages;
}

// The match is exact, including letter case.
bool StoresSystemColour(std::string_view key) {
    return key == "Background Color" || key == "Border Color";
}

std::uint32_t SwapRedBlue(std::uint32_t colour) {
    // Green and the top byte stay in place while the outer two bytes trade: 0x112233 becomes
    // 0x332211. Applying it twice restores the colour, so one function serves both directions.
    return (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
}

// Most kinds are parsed and formatted again, so the control starts from a uniform spelling. Ranges
// are not tested here: a stored number outside its bounds is shown as it is.
std::string InitialValue(const SettingsField& field, const std::optional<std::string>& stored) {
    const SettingsRow& row = field.source;
    switch (field.control) {
        case SettingsControl::Switch: {
            const auto value = stored ? cfg::ParseBool(*stored) : std::nullopt;
            // Any non-zero default counts as on, so a default of 5 with nothing stored gives "1".
            return value.value_or(row.value != 0) ? "1" : "0";
        }
        case SettingsControl::Number:
        case SettingsControl::Slider:
        case SettingsControl::List: {
            const auto value = stored ? cfg::ParseInt(*stored) : std::nullopt;
            return cfg::FormatInt(value.value_or(row.value));
        }
        case SettingsControl::Colour: {
            const auto value = stored ? cfg::ParseHex(*stored) : std::nullopt;
            return cfg::FormatHex(value.value_or(static_cast<std::uint32_t>(row.value)));
        }
        case SettingsControl::Font: {
            const auto font = stored ? cfg::ParseFont(*stored) : std::nullopt;
            // A font without a positive size counts as not set. The row's own default plays no
            // part for fonts, areas and points.
            return font && font->size > 0 ? cfg::FormatFont(*font, false) : std::string();
        }
        case SettingsControl::Rect: {
            const auto rect = stored ? cfg::ParseRect(*stored) : std::nullopt;
            return rect ? cfg::FormatRect(*rect) : std::string();
        }
        case SettingsControl::Point: {
            const auto point = stored ? cfg::ParsePoint(*stored) : std::nullopt;
            return point ? cfg::FormatPoint(*point) : std::string();
        }
        case SettingsControl::Text:
        case SettingsControl::File: return stored.value_or(std::string());
        default: return std::string();
    }
}

std::optional<std::string> CheckValue(const SettingsField& field, std::string_view text) {
    switch (field.control) {
        case SettingsControl::Switch:
            return text == "0" || text == "1"
                       ? std::nullopt
                       : std::optional<std::string>(Quoted(field) + ": не 0 и не 1.");
        case SettingsControl::Number:
        case SettingsControl::Slider:
        case SettingsControl::List: {
            const auto value = cfg::ParseInt(text);
            if (!value) {
                return Quoted(field) + ": введите целое число.";
            }
            // Both ends are allowed: with 1..10, the number 10 passes and 11 brings the message.
            if (field.bounded && (*value < field.low || *value > field.high)) {
                return Quoted(field) + ": допустимы числа от " + cfg::FormatInt(field.low) +
                       " до " + cfg::FormatInt(field.high) + ", а введено " +
                       cfg::FormatInt(*value) + ".";
            }
            return std::nullopt;
        }
        case SettingsControl::Colour:
            return cfg::ParseHex(text)
                       ? std::nullopt
                       : std::optional<std::string>(Quoted(field) + ": это не цвет.");
        case SettingsControl::Font:
            // Empty is valid because InitialValue uses it for "no font set".
            return text.empty() || cfg::ParseFont(text)
                       ? std::nullopt
                       : std::optional<std::string>(Quoted(field) + ": это не шрифт.");
        case SettingsControl::Rect: return CheckNumbers(field, text, 4);
        case SettingsControl::Point: return CheckNumbers(field, text, 2);
        case SettingsControl::Text:
        case SettingsControl::File:
            // A line feed must not reach the file, because ReadInitialValues uses one as its sign
            // for a missing key.
            if (text.find_first_of("\r\n") != std::string_view::npos) {
                return Quoted(field) + ": текст в одну строку.";
            }
            // The plugin reads texts into buffers of 262 bytes.
            if (text.size() > static_cast<std::size_t>(kMaxTextLength)) {
                return Quoted(field) + ": не длиннее " + cfg::FormatInt(kMaxTextLength) +
                       " знаков, а введено " +
                       cfg::FormatInt(static_cast<std::int32_t>(text.size())) + ".";
            }
            return std::nullopt;
        default: return std::nullopt;
    }
}

// The plan is all or nothing: it holds either every changed value or the first error and no
// writes.
ApplyPlan PlanApply(const std::vector<const SettingsField*>& fields,
                    const std::vector<std::string>& initial,
                    const std::vector<std::string>& current) {
    ApplyPlan plan;
    // The shortest of the three lists ends the loop, so unequal lengths cannot index past an end.
    for (std::size_t i = 0; i < fields.size() && i < initial.size() && i < current.size(); ++i) {
        const SettingsField& field = *fields[i];
        // Rows without a key have nowhere to be stored. Skipping unchanged texts keeps defaults
        // that were merely shown out of the file, and it comes before the check so that an old
        // out-of-range value does not block other changes.
        if (field.source.key.empty() || current[i] == initial[i]) {
            continue;
        }
        if (auto error = CheckValue(field, current[i])) {
            // Writes gathered from earlier fields are dropped too: if the third changed field
            // fails, the first two are not written either.
            plan.writes.clear();
            plan.error = *error;
            plan.errorRow = field.row;
            return plan;
        }
        SettingsWrite write;
        write.key = field.source.key;
        if (field.control == SettingsControl::Colour) {
            write.kind = WriteKind::Hex;
            // The result is used without a test because CheckValue has just parsed the same text.
            // The number, area and point branches below depend on that call in the same way.
            write.hex = *cfg::ParseHex(current[i]);
        } else if (field.control == SettingsControl::Switch) {
            // As the clock writes its own switches.
            write.kind = WriteKind::Hex;
            write.hex = current[i] == "1" ? 1u : 0u;
        } else if (IsNumberKind(field.control)) {
            write.kind = WriteKind::Int;
            write.number = *cfg::ParseInt(current[i]);
        } else if (field.control == SettingsControl::Font) {
            const auto font = cfg::ParseFont(current[i]);
            // An empty text passes CheckValue without being parsed, so here the parse result is
            // tested before use.
            write.text = font ? cfg::FormatFont(*font, false) : std::string();
        } else if (field.control == SettingsControl::Rect && !current[i].empty()) {
            // A blank area or point was accepted unparsed, so it must not be dereferenced; it
            // falls through to the last branch and is written as an empty text.
            write.text = cfg::FormatRect(*cfg::ParseRect(current[i]));
        } else if (field.control == SettingsControl::Point && !current[i].empty()) {
            write.text = cfg::FormatPoint(*cfg::ParsePoint(current[i]));
        } else {
            write.text = current[i];
        }
        plan.writes.push_back(std::move(write));
    }
    return plan;
}

// Rows are stacked without gaps, one place per field in the same order. A label and two numbers
// from top 10 start at 10, 32 and 55.
std::vector<FieldPlace> LayOutPage(const SettingsPage& page, int top) {
    std::vector<FieldPlace> places;
    int y = top;
    for (const SettingsField& field : page.fields) {
        FieldPlace place;
        place.label = field.control == SettingsControl::Label;
        place.height = place.label ? kSettingsLabelHeight : kSettingsRowHeight;
        place.top = y;
        y += place.height;
        places.push_back(place);
    }
    return places;
}

int PageHeight(const SettingsPage& page) {
    const std::vector<FieldPlace> places = LayOutPage(page, 0);
    // With the top at 0, the bottom edge of the last row is the height: a label and two numbers
    // give 22 + 23 + 23 = 68.
    return places.empty() ? 0 : places.back().top + places.back().height;
}

} // namespace shell
