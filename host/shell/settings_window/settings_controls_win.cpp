// One row of the table as controls: a caption on the left, its control on
// the right, chosen by the row's kind.
#include "settings_window_win.h"

#include <commctrl.h>

#include <algorithm>

#include "cfg_document.h"
#include "cfg_values.h"

namespace shell {

namespace {

// Height of the single-line controls. The combo box is the exception, as its height also covers
// the dropped list.
constexpr int kControlHeight = 21;
constexpr int kButtonWidth = 26;
constexpr int kCaptionShare = 54; // percent of the row the caption takes

// Unbounded numbers still need a range for the up-down control.
constexpr int kFreeNumberLimit = 100000;

// Leaves out WS_VISIBLE, so a row's control stays hidden until ShowFieldControls shows its page.
// The id travels in the menu argument, which is where CreateWindowEx expects it for a child
// window.
HWND Make(SettingsDialog& d, HWND dialog, const char* className, const std::string& text,
          DWORD style, int x, int y, int width, int height, int id, DWORD exStyle = 0) {
    HWND control = CreateWindowExA(
        exStyle, className, text.c_str(), WS_CHILD | style, x, y, width, height, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
    return control;
}

// The comma-separated numbers of an area or a point, one per edit.
std::vector<std::string> SplitNumbers(const std::string& value, int count) {
    // The result has `count` entries whatever the text holds, so callers can index it without
    // checking. With count 4, "10, 20,30" gives "10", "20", "30" and an empty string; numbers past
    // the fourth are dropped.
    std::vector<std::string> parts(static_cast<std::size_t>(count));
    if (value.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = value.find(',', start);
        // On the last number comma is npos, so comma - start is a huge count that substr cuts at
        // the end of the text. A trailing comma leaves start equal to the size, which substr
        // accepts and answers with an empty string.
        parts[static_cast<std::size_t>(i)] =
            std::string(cfg::TrimBlanks(value.substr(start, comma - start)));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return parts;
}

// Reads at most 1023 characters and trims the blanks around them. FieldValue uses it for numbers;
// free text and file paths are read there without trimming.
std::string TextOf(HWND control) {
    char text[1024] = {};
    GetWindowTextA(control, text, sizeof text);
    return std::string(cfg::TrimBlanks(text));
}

// Zero stands for a kind that is not split into parts. CreateFieldControls divides by the result,
// so call it there for Rect and Point alone.
int PartsOf(SettingsControl control) {
    return control == SettingsControl::Rect ? 4 : control == SettingsControl::Point ? 2 : 0;
}

} // namespace

// The placeholder is for display. FieldValue takes a font from d.chosen and not from the button,
// so this text does not reach the settings file.
std::string FontButtonText(const std::string& value) {
    return value.empty() ? "(шрифт по умолчанию)" : value;
}

// Part numbers are a contract with the methods below: 0 is the caption, 1 the control that holds
// the value, and 2 upwards its companions or further edits. The controls are made hidden and
// without values; SetFieldValue fills them and ShowFieldControls shows them.
void CreateFieldControls(SettingsDialog& d, HWND dialog, std::size_t index, int top, int left,
                         int right) {
    const SettingsField& field = *d.fields[index];
    const int row = field.row;
    const std::string& caption = field.source.caption;
    const int width = right - left;
    // With the dialog's left of 200 and right of 650 the width is 450, so the caption gets 450 *
    // 54 / 100 = 243, x becomes 200 + 243 + 6 = 449 and the control is left 201.
    const int captionWidth = width * kCaptionShare / 100;
    const int x = left + captionWidth + 6;
    const int controlWidth = right - x;
    const int y = top + 1;
    if (field.control == SettingsControl::Label) {
        HWND label = Make(d, dialog, "Static", caption, SS_LEFT | SS_NOPREFIX, left, top + 4, width,
                          kSettingsLabelHeight - 4, RowControlId(row, 0));
        // Replaces the normal font that Make has just set. A label has no part 1, so it holds no
        // value and cannot take the focus.
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(d.boldFont), FALSE);
        return;
    }
    if (field.control == SettingsControl::Switch) {
        // The check box draws the caption itself, so this row has no part 0.
        Make(d, dialog, "Button", caption, BS_AUTOCHECKBOX | WS_TABSTOP, left + 8, y, width - 8,
             kControlHeight, RowControlId(row, 1));
        return;
    }
    Make(d, dialog, "Static", caption, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, left + 8, y,
         captionWidth - 8, kControlHeight, RowControlId(row, 0));
    switch (field.control) {
        case SettingsControl::Number: {
            HWND edit = Make(d, dialog, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, x, y, 90,
                             kControlHeight, RowControlId(row, 1), WS_EX_CLIENTEDGE);
            // The zero size is enough because UDS_ALIGNRIGHT places the arrows at the edit's right
            // edge once the buddy is set. UDS_NOTHOUSANDS keeps separators out of the text that
            // FieldValue later reads back.
            HWND updown = Make(d, dialog, UPDOWN_CLASSA, "",
                               UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                               0, 0, 0, 0, RowControlId(row, 2));
            SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
            // The range limits the arrows, not the typing: FieldValue returns whatever number text
            // the edit holds.
            SendMessageA(updown, UDM_SETRANGE32, field.bounded ? field.low : -kFreeNumberLimit,
                         field.bounded ? field.high : kFreeNumberLimit);
            break;
        }
        case SettingsControl::Slider: {
            HWND bar = Make(d, dialog, TRACKBAR_CLASSA, "", TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP,
                            x, y, controlWidth - 48, kControlHeight, RowControlId(row, 1));
            // A slider without bounds of its own runs from 0 to 100, which suits the percent sign
            // shown beside it.
            SendMessageA(bar, TBM_SETRANGEMIN, FALSE, field.bounded ? field.low : 0);
            SendMessageA(bar, TBM_SETRANGEMAX, FALSE, field.bounded ? field.high : 100);
            SendMessageA(bar, TBM_SETTICFREQ, 10, 0);
            SendMessageA(bar, TBM_SETPAGESIZE, 0, 10);
            // The readout at part 2 takes 44 pixels and the bar gives up 48, leaving a gap of 4.
            // SetFieldValue and OnSlider keep its text in step with the bar.
            Make(d, dialog, "Static", "", SS_RIGHT | SS_CENTERIMAGE, right - 44, y, 44,
                 kControlHeight, RowControlId(row, 2));
            break;
        }
        case SettingsControl::List: {
            // The 300 includes the dropped list; the closed box takes its height from the font.
            HWND list = Make(d, dialog, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             x, y, controlWidth, 300, RowControlId(row, 1));
            // The list has no sorting style, so an option's index is its place in the table. That
            // index is the stored value, and sorting here would change what saved settings mean.
            for (const std::string& option : field.source.options) {
                SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(option.c_str()));
            }
            break;
        }
        case SettingsControl::Colour:
            // Owner-drawn: the dialog gets WM_DRAWITEM and DrawColourButton paints the swatch and
            // the text.
            Make(d, dialog, "Button", "", BS_OWNERDRAW | WS_TABSTOP, x, y, 110, kControlHeight,
                 RowControlId(row, 1));
            break;
        case SettingsControl::Font:
            Make(d, dialog, "Button", "", BS_PUSHBUTTON | BS_LEFT | WS_TABSTOP, x, y, controlWidth,
                 kControlHeight, RowControlId(row, 1));
            break;
        case SettingsControl::Text:
            Make(d, dialog, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, x, y, controlWidth,
                 kControlHeight, RowControlId(row, 1), WS_EX_CLIENTEDGE);
            break;
        case SettingsControl::File:
            Make(d, dialog, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, x, y,
                 controlWidth - kButtonWidth - 4, kControlHeight, RowControlId(row, 1),
                 WS_EX_CLIENTEDGE);
            // Part 2 is how OnFieldButton tells this button from the path edit, which is part 1.
            Make(d, dialog, "Button", "...", BS_PUSHBUTTON | WS_TABSTOP, right - kButtonWidth, y,
                 kButtonWidth, kControlHeight, RowControlId(row, 2));
            break;
        case SettingsControl::Rect:
        case SettingsControl::Point: {
            const int parts = PartsOf(field.control);
            // The gaps of 4 come off first. With a controlWidth of 201 a Rect gets (201 - 12) / 4
            // = 47 for an edit and a Point gets (201 - 4) / 2 = 98.
            const int each = (controlWidth - (parts - 1) * 4) / parts;
            for (int i = 0; i < parts; ++i) {
                Make(d, dialog, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, x + i * (each + 4), y,
                     each, kControlHeight, RowControlId(row, 1 + i), WS_EX_CLIENTEDGE);
            }
            break;
        }
        // An unknown kind still gets a row, but its value is left alone: FieldValue hands back the
        // initial one.
        default:
            Make(d, dialog, "Static", "(не поддерживается)", SS_LEFT | SS_CENTERIMAGE, x, y,
                 controlWidth, kControlHeight, RowControlId(row, 1));
            break;
    }
}

void ShowFieldControls(HWND dialog, const SettingsField& field, bool show) {
    // Tries each part number and skips those the row's kind did not create. A Rect uses parts 0 to
    // 4, so kSettingsIdsPerRow must be at least 5 for its last edit to be reached.
    for (int part = 0; part < kSettingsIdsPerRow; ++part) {
        HWND control = GetDlgItem(dialog, RowControlId(field.row, part));
        if (control != nullptr) {
            ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
        }
    }
}

void SetFieldValue(SettingsDialog& d, HWND dialog, std::size_t index, const std::string& value) {
    const SettingsField& field = *d.fields[index];
    HWND control = GetDlgItem(dialog, RowControlId(field.row, 1));
    // Kept for every kind, but colours and fonts depend on it: their buttons show a decorated
    // text, and FieldValue and DrawColourButton read the value from here. d.initial stays as it
    // was, so a value set here can still count as a change.
    d.chosen[index] = value;
    switch (field.control) {
        case SettingsControl::Switch:
            SendMessageA(control, BM_SETCHECK, value == "1" ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case SettingsControl::Number:
        case SettingsControl::Text:
        case SettingsControl::File: SetWindowTextA(control, value.c_str()); break;
        case SettingsControl::Slider: {
            // Text that is not a number puts the bar at 0. The readout shows the value itself and
            // not the bar's position, so "150" on a bar ending at 100 reads "150 %".
            const int position = cfg::ParseInt(value).value_or(0);
            SendMessageA(control, TBM_SETPOS, TRUE, position);
            SetDlgItemTextA(dialog, RowControlId(field.row, 2), (value + " %").c_str());
            break;
        }
        case SettingsControl::List:
            // An index the list does not have shows no choice.
            SendMessageA(control, CB_SETCURSEL, cfg::ParseInt(value).value_or(-1), 0);
            break;
        case SettingsControl::Colour:
            // The "#" belongs to the button's text alone; d.chosen holds the bare hex digits. The
            // repaint is needed because the swatch is drawn from d.chosen.
            SetWindowTextA(control, ("#" + value).c_str());
            InvalidateRect(control, nullptr, TRUE);
            break;
        case SettingsControl::Font: SetWindowTextA(control, FontButtonText(value).c_str()); break;
        case SettingsControl::Rect:
        case SettingsControl::Point: {
            const int parts = PartsOf(field.control);
            const std::vector<std::string> numbers = SplitNumbers(value, parts);
            for (int i = 0; i < parts; ++i) {
                SetDlgItemTextA(dialog, RowControlId(field.row, 1 + i),
                                numbers[static_cast<std::size_t>(i)].c_str());
            }
            break;
        }
        default: break;
    }
}

// Returns the field in the form the settings file uses. Where a control cannot show the stored
// value exactly, the initial text comes back untouched, so that opening the window and applying
// does not rewrite it.
std::string FieldValue(const SettingsDialog& d, HWND dialog, std::size_t index) {
    const SettingsField& field = *d.fields[index];
    HWND control = GetDlgItem(dialog, RowControlId(field.row, 1));
    switch (field.control) {
        case SettingsControl::Switch:
            return SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
        case SettingsControl::Number: return TextOf(control);
        case SettingsControl::Text:
        case SettingsControl::File: {
            char text[1024] = {};
            GetWindowTextA(control, text, sizeof text);
            return text; // blanks at the ends are the user's
        }
        case SettingsControl::Slider: {
            // A stored value beyond the bar's ends shows at the end; left there,
            // it is not a change.
            const auto position =
                static_cast<std::int32_t>(SendMessageA(control, TBM_GETPOS, 0, 0));
            const auto low =
                static_cast<std::int32_t>(SendMessageA(control, TBM_GETRANGEMIN, 0, 0));
            const auto high =
                static_cast<std::int32_t>(SendMessageA(control, TBM_GETRANGEMAX, 0, 0));
            // With a range of 0 to 100 and "150" stored, the bar stands at 100, which equals the
            // clamped 150, so "150" is returned. Once the bar is moved to 40, the result is "40".
            const std::int32_t stored = cfg::ParseInt(d.initial[index]).value_or(position);
            return position == std::clamp(stored, low, high) ? d.initial[index]
                                                             : cfg::FormatInt(position);
        }
        case SettingsControl::List: {
            const LRESULT selected = SendMessageA(control, CB_GETCURSEL, 0, 0);
            // No selection means the stored index is not in the list. A stored "7" in a list of
            // three therefore stays "7" until the user picks an option.
            return selected == CB_ERR ? d.initial[index]
                                      : cfg::FormatInt(static_cast<std::int32_t>(selected));
        }
        case SettingsControl::Colour:
        case SettingsControl::Font: return d.chosen[index];
        case SettingsControl::Rect:
        case SettingsControl::Point: {
            const int parts = PartsOf(field.control);
            std::string joined;
            bool any = false;
            for (int i = 0; i < parts; ++i) {
                const std::string part = TextOf(GetDlgItem(dialog, RowControlId(field.row, 1 + i)));
                // Tells a cleared field from a partly filled one. Four empty edits would join to
                // ",,," but give an empty string, while "10" and "5" in the first and last give
                // "10,,,5".
                any = any || !part.empty();
                joined += (i == 0 ? "" : ",") + part;
            }
            return any ? joined : std::string();
        }
        // Labels and unsupported kinds end here and so do not show up as changes.
        default: return d.initial[index];
    }
}

HWND FieldFocusControl(HWND dialog, const SettingsField& field) {
    return GetDlgItem(dialog, RowControlId(field.row, 1));
}

void DrawColourButton(const SettingsDialog& d, const DRAWITEMSTRUCT& item) {
    const int index = FieldOfControl(d, static_cast<int>(item.CtlID));
    if (index < 0) {
        return;
    }
    const SettingsField& field = *d.fields[static_cast<std::size_t>(index)];
    RECT r = item.rcItem;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    InflateRect(&r, -4, -4);
    RECT swatch = r;
    // The swatch is twice as wide as it is high. A button of 110 by 21, inset by 4, leaves 13 in
    // height, so the swatch is 26 wide and the text starts at 4 + 26 + 6 = 36.
    swatch.right = swatch.left + (r.bottom - r.top) * 2;
    const std::uint32_t stored =
        cfg::ParseHex(d.chosen[static_cast<std::size_t>(index)]).value_or(0);
    // A COLORREF has red in its lowest byte. Keys that StoresSystemColour accepts are used as
    // stored; the others go through SwapRedBlue first.
    const COLORREF colour = StoresSystemColour(field.source.key) ? stored : SwapRedBlue(stored);
    // The mask clears the top byte, which in a COLORREF selects palette forms and is no part of
    // the colour.
    HBRUSH brush = CreateSolidBrush(colour & 0xFFFFFF);
    FillRect(item.hDC, &swatch, brush);
    DeleteObject(brush);
    FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT text = r;
    text.left = swatch.right + 6;
    char label[32] = {};
    GetWindowTextA(item.hwndItem, label, sizeof label);
    SetBkMode(item.hDC, TRANSPARENT);
    HGDIOBJ old = SelectObject(item.hDC, d.font);
    DrawTextA(item.hDC, label, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The device context belongs to the button's paint cycle, so the font selected for the label
    // is taken out again before returning.
    SelectObject(item.hDC, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(item.hDC, &focus);
    }
}

// Undoes RowControlId: the division gives the same row for all parts of a row. The result is an
// index into d.fields, which can differ from the table's row, hence the search. Ids below the
// rows, such as those of the other dialog controls, and rows without a field give -1.
int FieldOfControl(const SettingsDialog& d, int id) {
    if (id < kSettingsFirstRowId) {
        return -1;
    }
    const int row = (id - kSettingsFirstRowId) / kSettingsIdsPerRow;
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        if (d.fields[i]->row == row) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace shell
