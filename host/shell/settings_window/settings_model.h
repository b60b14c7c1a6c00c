// The settings window's decisions, without Win32: which control each row of
// a plugin's descriptor table gets, the pages they fall on, the value each
// control starts with, what a typed value may be, and which keys an Apply
// writes. The window (settings_*_win.cpp) only draws and reads controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TorvaneSDK.h"

namespace shell {

enum class SettingsControl {
    Page,   // 26: starts a page
    Label,  // 19: a group title or a line of text
    Switch, // 1: a check box
    Number, // 2, 11: an edit with an up-down control
    Slider, // 25: a trackbar
    List,   // 16: a drop-down list
    Colour, // 6: a button that opens the colour chooser
    Text,   // 7: an edit
    Font,   // 12: a button that opens the font chooser
    File,   // 14, 27: an edit with a browse button
    Rect,   // 22: four numbers
    Point,  // 29: two numbers
    Unknown,
};

// The low byte of a row's type decides; the flag 256 is kept beside it.
SettingsControl ControlOfType(std::uint32_t type);
const char* ControlName(SettingsControl control); // "switch", "number", ... for logs and tests

// One row, its texts copied out of the plugin's table.
struct SettingsRow {
    std::string key; // empty for page and label rows
    std::uint32_t type = 0;
    std::string caption;
    std::int32_t value = 0;                // the default (not for file rows)
    std::int32_t data1 = 0;                // lower bound, or a list's highest index
    std::int32_t data2 = 0;                // upper bound
    std::vector<std::string> options;      // list rows: index 0 up to the highest index
    std::string filterName, filterPattern; // filtered file rows
};

// Reads the plugin's table; rows with addresses it cannot follow keep empty texts.
std::vector<SettingsRow> RowsOfInfo(const tw::PluginInfo& info);

struct SettingsField {
    int row = 0; // index in the plugin's table
    SettingsRow source;
    SettingsControl control = SettingsControl::Unknown;
    bool flagged = false; // the type carried 256
    bool bounded = false; // numbers: low..high apply
    std::int32_t low = 0, high = 0;
};

struct SettingsPage {
    std::string title;
    int row = 0;                       // the page row
    std::vector<SettingsField> fields; // labels and keys, in table order
};

// One page per page row, in order; rows before the first page row go on a
// page of their own named after the plugin.
std::vector<SettingsPage> BuildPages(const std::vector<SettingsRow>& rows,
                                     const std::string& pluginName);

// The two colours the clock stores as the system holds them (BBGGRR); the
// others are RRGGBB.
bool StoresSystemColour(std::string_view key);
std::uint32_t SwapRedBlue(std::uint32_t colour);

// The text a control starts with: the stored value when it reads for the
// row's kind, else the row's default. Switches "1"/"0", numbers and lists in
// decimal, colours as six hex digits as stored, fonts in the file's font
// form ("" when none is set), areas and points as their numbers ("" when
// absent or malformed), texts as they are.
std::string InitialValue(const SettingsField& field, const std::optional<std::string>& stored);

// Why a control's text cannot be stored, in words for the user (CP1251), or
// nothing when it can.
std::optional<std::string> CheckValue(const SettingsField& field, std::string_view text);

// One key to write and how: numbers as numbers, switches and colours as hex,
// the rest as text.
enum class WriteKind { Int, Hex, Text };
struct SettingsWrite {
    std::string key;
    WriteKind kind = WriteKind::Text;
    std::int32_t number = 0; // Int
    std::uint32_t hex = 0;   // Hex
    std::string text;        // Text
};

struct ApplyPlan {
    std::vector<SettingsWrite> writes; // changed keys only, in table order
    std::string error;                 // non-empty: nothing may be written
    int errorRow = -1;                 // the row the error is about
};

// `initial` and `current` hold one text per field of `fields`, in order.
ApplyPlan PlanApply(const std::vector<const SettingsField*>& fields,
                    const std::vector<std::string>& initial,
                    const std::vector<std::string>& current);

// Where a page's rows go, in dialog units of our own (pixels at 96 dpi).
struct FieldPlace {
    int top = 0;    // of the row
    int height = 0; // of the row
    bool label = false;
};
constexpr int kSettingsRowHeight = 23;
constexpr int kSettingsLabelHeight = 22;
std::vector<FieldPlace> LayOutPage(const SettingsPage& page, int top);
int PageHeight(const SettingsPage& page);

} // namespace shell
