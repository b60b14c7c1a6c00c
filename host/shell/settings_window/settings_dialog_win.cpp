// The settings window: a dialog built at run time from the plugin's table,
// a list of its pages on the left and the current page's rows beside it.
#include "settings_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

namespace shell {

namespace {

// Serves as the outer border, as the gap between the page list and the rows, and as the gap above
// the buttons.
constexpr int kMargin = 10;
constexpr int kListWidth = 180;
constexpr int kFieldsWidth = 450;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;
constexpr int kMinContentHeight = 300;

// Null until OnInitDialog has stored the pointer and again after OnDestroyed has cleared it.
// Windows sends messages in both stretches, WM_SETFONT before WM_INITDIALOG for one, so callers
// check the result.
SettingsDialog* DialogOf(HWND dialog) {
    return reinterpret_cast<SettingsDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// An empty dialog template with its caption and font; the controls are
// made in WM_INITDIALOG.
std::vector<WORD> DialogTemplate(const std::string& title) {
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    // Points into the vector, so the header must be filled before the first push_back, which may
    // move the storage. The words left at zero include the control count, which makes this a
    // template with no controls.
    auto* t = reinterpret_cast<DLGTEMPLATE*>(words.data());
    t->style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // A provisional size; OnInitDialog sets the real one when it knows the height of the pages.
    t->cx = 100;
    t->cy = 100;
    words.push_back(0); // no menu
    words.push_back(0); // the standard dialog class
    auto addText = [&](const std::string& text) {
        std::vector<wchar_t> wide(text.size() + 1);
        // The length of -1 makes the conversion include the terminating zero, which the template
        // needs after each string.
        const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(),
                                          static_cast<int>(wide.size()));
        for (int i = 0; i < n; ++i) {
            words.push_back(static_cast<WORD>(wide[static_cast<std::size_t>(i)]));
        }
        // A failed conversion must still leave an empty string, or the font size and face that
        // follow would be read as part of the title.
        if (n == 0) {
            words.push_back(0);
        }
    };
    addText(title);
    // DS_SETFONT promises a point size and a face name straight after the title, in this order.
    words.push_back(8); // points
    addText("MS Shell Dlg");
    return words;
}

void ShowPage(SettingsDialog& d, HWND dialog, int page) {
    // Also catches LB_ERR, which is -1, from a page list with no selection.
    if (page < 0 || page >= static_cast<int>(d.pages.size())) {
        page = 0;
    }
    d.page = page;
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        ShowFieldControls(dialog, *d.fields[i], d.fieldPage[i] == page);
    }
    // LB_SETCURSEL sends no LBN_SELCHANGE, so this does not come back through OnCommand.
    SendDlgItemMessageA(dialog, kSettingsPageList, LB_SETCURSEL, static_cast<WPARAM>(page), 0);
}

// `values` needs one entry for each field, in the order of d.fields. Fields on hidden pages are
// filled too, because their controls exist from the start.
void ShowValues(SettingsDialog& d, HWND dialog, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        SetFieldValue(d, dialog, i, values[i]);
    }
}

// Visible from the start, unlike the controls of the rows, since these buttons serve whichever
// page is shown.
HWND MakeButton(SettingsDialog& d, HWND dialog, const char* text, int id, int x, int y,
                DWORD style) {
    HWND button = CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x,
                                  y, kButtonWidth, kButtonHeight, dialog,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleA(nullptr), nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
    return button;
}

INT_PTR OnInitDialog(HWND dialog, SettingsDialog* d) {
    // Comes first because creating and filling the controls below already sends messages to this
    // dialog, and their handlers look the state up here. From now on OnDestroyed is what frees it.
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
    // This font was made by the dialog manager from the template and goes with the dialog. The
    // bold one is made here, so OnDestroyed deletes that one alone.
    d->font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    LOGFONTA bold = {};
    GetObjectA(d->font != nullptr ? static_cast<HGDIOBJ>(d->font)
                                  : GetStockObject(DEFAULT_GUI_FONT),
               sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    d->boldFont = CreateFontIndirectA(&bold);

    int contentHeight = kMinContentHeight;
    // The tallest page sets the height for the whole window, so switching pages does not resize it
    // or move the buttons.
    for (const SettingsPage& page : d->pages) {
        contentHeight = std::max(contentHeight, PageHeight(page));
    }
    const int left = kMargin * 2 + kListWidth;
    const int right = left + kFieldsWidth;
    // Unsorted, so an entry's index is the page number that ShowPage takes. LBS_NOTIFY is what
    // makes a click arrive as LBN_SELCHANGE.
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                                    LBS_NOINTEGRALHEIGHT,
                                kMargin, kMargin, kListWidth, contentHeight, dialog,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSettingsPageList)),
                                GetModuleHandleA(nullptr), nullptr);
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
    for (const SettingsPage& page : d->pages) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page.title.c_str()));
    }
    // Runs on across the pages and is not reset, matching the order in which OpenSettingsWindow
    // filled d.fields. LayOutPage must give one place per field in the page's order, or rows would
    // be built from the wrong field.
    std::size_t index = 0;
    for (const SettingsPage& page : d->pages) {
        const std::vector<FieldPlace> places = LayOutPage(page, kMargin);
        for (std::size_t k = 0; k < places.size(); ++k, ++index) {
            CreateFieldControls(*d, dialog, index, places[k].top, left, right);
        }
    }
    const int buttonsTop = kMargin * 2 + contentHeight;
    // The buttons line up against the right edge with gaps of 6. With right at 650 they start at
    // 350, 452 and 554.
    MakeButton(*d, dialog, "OK", IDOK, right - 3 * kButtonWidth - 12, buttonsTop, BS_DEFPUSHBUTTON);
    MakeButton(*d, dialog, "Отмена", IDCANCEL, right - 2 * kButtonWidth - 6, buttonsTop,
               BS_PUSHBUTTON);
    MakeButton(*d, dialog, "Применить", kSettingsApply, right - kButtonWidth, buttonsTop,
               BS_PUSHBUTTON);

    // The size wanted for the client area, 660 by 355 when the content has its minimum height of
    // 300. AdjustWindowRectEx then adds the caption and the frame.
    RECT frame = {0, 0, right + kMargin, buttonsTop + kButtonHeight + kMargin};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred on the primary screen and raised by 20 pixels. The max keeps the caption on the
    // screen when the window is taller than it.
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2 - 20), width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowValues(*d, dialog, d->initial);
    ShowPage(*d, dialog, d->page);
    return TRUE;
}

// For the log, which gets the names of the changed keys but not their values.
std::string JoinedKeys(const std::vector<SettingsWrite>& writes) {
    std::string keys;
    for (const SettingsWrite& write : writes) {
        keys += (keys.empty() ? "" : ", ") + hostlog::Quote(write.key.c_str());
    }
    return keys;
}

// True means the window may close, which includes the case of no changes; OK relies on that. The
// fields of all pages are read, not just those of the page on show.
bool Apply(SettingsDialog& d, HWND dialog) {
    std::vector<std::string> current;
    current.reserve(d.fields.size());
    for (std::size_t i = 0; i < d.fields.size(); ++i) {
        current.push_back(FieldValue(d, dialog, i));
    }
    const ApplyPlan plan = PlanApply(d.fields, d.initial, current);
    // Checked before anything is written, so one refused field keeps the whole set out of the
    // file.
    if (!plan.error.empty()) {
        hostlog::Line("shell settings apply refused: %s",
                      hostlog::Quote(plan.error.c_str()).c_str());
        const int field = FieldOfControl(d, RowControlId(plan.errorRow, 1));
        if (field >= 0) {
            // The page is switched before the focus is set, because a hidden control could not
            // show the user where the error is.
            ShowPage(d, dialog, d.fieldPage[static_cast<std::size_t>(field)]);
            SetFocus(FieldFocusControl(dialog, *d.fields[static_cast<std::size_t>(field)]));
        }
        ShowLoggedMessageBox(dialog, (plan.error + "\nНастройки не сохранены.").c_str(),
                             d.title.c_str(), MB_OK | MB_ICONEXCLAMATION, 0, "shell");
        return false;
    }
    if (plan.writes.empty()) {
        hostlog::Line("shell settings apply: nothing changed");
        return true;
    }
    // OpenSettingsWindow picks the section by the same rule. The two must agree, or the window
    // would read one section and write another.
    const std::string& section =
        d.plugin->section.empty() ? d.plugin->identifier : d.plugin->section;
    hostlog::Line("shell settings apply: %u keys changed in [%s]: %s",
                  static_cast<unsigned>(plan.writes.size()), section.c_str(),
                  JoinedKeys(plan.writes).c_str());
    if (!WriteSettings(*d.shell, section, plan.writes)) {
        ShowLoggedMessageBox(
            dialog,
            ("Настройки не удалось записать в файл\n" + d.shell->options.configPath + ".").c_str(),
            d.title.c_str(), MB_OK | MB_ICONHAND, 0, "shell");
        // d.initial is left as it was, so the next attempt still sees the same changes and tries
        // to write them again.
        return false;
    }
    // Follows the write, so that the restarted plugin finds the new values in the file. Reading
    // them back then gives the next Apply its baseline, and ShowValues brings the controls and
    // d.chosen into line with it.
    RestartPlugin(*d.shell, *d.plugin);
    d.initial = ReadInitialValues(*d.shell, section, d.fields);
    ShowValues(d, dialog, d.initial);
    return true;
}

void OnFieldButton(SettingsDialog& d, HWND dialog, int id) {
    const int index = FieldOfControl(d, id);
    if (index < 0) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    const SettingsField& field = *d.fields[i];
    // The remainder of the division in FieldOfControl: it tells the "..." button of a file row,
    // part 2, from the edit beside it.
    const int part = (id - kSettingsFirstRowId) % kSettingsIdsPerRow;
    // The picker starts from what the control holds now, including edits not yet applied. A choice
    // changes the window alone; the file waits for Apply.
    std::string value = FieldValue(d, dialog, i);
    bool chosen = false;
    if (field.control == SettingsControl::Colour && part == 1) {
        chosen = PickColour(d, dialog, field, value);
    } else if (field.control == SettingsControl::Font && part == 1) {
        chosen = PickFont(d, dialog, value);
    } else if (field.control == SettingsControl::File && part == 2) {
        chosen = PickFile(d, dialog, field, value);
    }
    if (chosen) {
        SetFieldValue(d, dialog, i, value);
    }
}

INT_PTR OnCommand(SettingsDialog& d, HWND dialog, int id, int code) {
    switch (id) {
        case kSettingsPageList:
            if (code == LBN_SELCHANGE) {
                ShowPage(d, dialog,
                         static_cast<int>(SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0)));
            }
            return TRUE;
        case IDOK:
            if (Apply(d, dialog)) {
                // DestroyWindow runs OnDestroyed before it returns, and that deletes d. Nothing
                // after this call may touch d, here or in the Cancel case.
                DestroyWindow(dialog);
            }
            return TRUE;
        case kSettingsApply: Apply(d, dialog); return TRUE;
        case IDCANCEL:
            hostlog::Line("shell settings closed without applying");
            DestroyWindow(dialog);
            return TRUE;
        default:
            // Filters out the other notifications the rows send, such as EN_CHANGE from an edit
            // being filled. Clicks on check boxes do get through, but OnFieldButton has no picker
            // for them.
            if (code == BN_CLICKED) {
                OnFieldButton(d, dialog, id);
            }
            return TRUE;
    }
}

// Reached from the sliders: the up-down controls are vertical and send WM_VSCROLL instead. The
// readout goes through FieldValue, so it shows the text that Apply would use.
INT_PTR OnSlider(SettingsDialog& d, HWND dialog, HWND bar) {
    const int index = FieldOfControl(d, GetDlgCtrlID(bar));
    if (index >= 0) {
        const auto i = static_cast<std::size_t>(index);
        SetDlgItemTextA(dialog, RowControlId(d.fields[i]->row, 2),
                        (FieldValue(d, dialog, i) + " %").c_str());
    }
    return TRUE;
}

INT_PTR OnDestroyed(HWND dialog) {
    // Takes back the ownership given up in OpenSettingsWindow. WM_NCDESTROY is the last message a
    // window gets and its child controls are gone by then, so no control still uses the bold font.
    std::unique_ptr<SettingsDialog> d(DialogOf(dialog));
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
    if (d != nullptr) {
        if (d->boldFont != nullptr) {
            DeleteObject(d->boldFont);
        }
        // The shell's record is cleared only while it still names this window. This reads the
        // shell, so the shell must outlive its settings window.
        if (d->shell->settingsWindow == dialog) {
            d->shell->settingsWindow = nullptr;
            d->shell->settingsPlugin = nullptr;
        }
    }
    return TRUE;
}

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SettingsDialog* d = DialogOf(dialog);
    switch (message) {
        // The state comes from lParam here, since the window does not hold it yet.
        case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<SettingsDialog*>(lParam));
        case WM_COMMAND:
            return d != nullptr ? OnCommand(*d, dialog, LOWORD(wParam), HIWORD(wParam)) : FALSE;
        case WM_HSCROLL:
            return d != nullptr ? OnSlider(*d, dialog, reinterpret_cast<HWND>(lParam)) : FALSE;
        case WM_DRAWITEM:
            if (d != nullptr) {
                DrawColourButton(*d, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            }
            return TRUE;
        // Closing by the caption takes the same path as Cancel. The dialog is modeless, so it ends
        // with DestroyWindow and not with EndDialog.
        case WM_CLOSE: return d != nullptr ? OnCommand(*d, dialog, IDCANCEL, BN_CLICKED) : FALSE;
        case WM_NCDESTROY: return OnDestroyed(dialog);
        default: return FALSE;
    }
}

} // namespace

HWND OpenSettingsWindow(Shell& s, LoadedPlugin& plugin, int page) {
    // The shell has one settings window at a time. Asking again for the same plugin brings it
    // forward with its edits kept, and a negative page leaves the current page as it is.
    if (s.settingsWindow != nullptr && s.settingsPlugin == &plugin) {
        if (SettingsDialog* d = DialogOf(s.settingsWindow); d != nullptr && page >= 0) {
            ShowPage(*d, s.settingsWindow, page);
        }
        SetForegroundWindow(s.settingsWindow);
        return s.settingsWindow;
    }
    // Done before the plugin's table is checked, so the old window goes, with its unapplied edits,
    // even if the new one cannot be opened.
    CloseSettingsWindow(s);
    const tw::PluginInfo* info = CallGetPluginInfo(plugin);
    if (info == nullptr || info->rowCount == 0 || info->rows == nullptr) {
        return nullptr;
    }
    // Runs once per process. The trackbar and up-down classes must be registered before
    // CreateFieldControls asks for them.
    static bool commonControls = [] {
        INITCOMMONCONTROLSEX init = {sizeof init,
                                     ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)commonControls;
    auto d = std::make_unique<SettingsDialog>();
    d->shell = &s;
    d->plugin = &plugin;
    // The length is capped at kHostTextLimit, so a name without a terminator is not read past that
    // many bytes.
    const std::string name = info->name != nullptr
                                 ? std::string(info->name, strnlen(info->name, kHostTextLimit))
                                 : plugin.identifier;
    d->title = "Настройки " + name;
    d->pages = BuildPages(RowsOfInfo(*info), name);
    for (std::size_t p = 0; p < d->pages.size(); ++p) {
        for (const SettingsField& field : d->pages[p].fields) {
            // These pointers lead into d->pages, so the pages must not be changed or refilled as
            // long as the dialog state lives.
            d->fields.push_back(&field);
            d->fieldPage.push_back(static_cast<int>(p));
        }
    }
    const std::string& section = plugin.section.empty() ? plugin.identifier : plugin.section;
    d->initial = ReadInitialValues(s, section, d->fields);
    // Gives d.chosen one entry per field, which SetFieldValue needs because it assigns by index.
    d->chosen = d->initial;
    // Brings the page into range: with three pages, -1 becomes 0 and 9 becomes 2.
    d->page = std::max(0, std::min(page, static_cast<int>(d->pages.size()) - 1));
    const std::vector<WORD> words = DialogTemplate(d->title);
    // Ownership passes to the dialog, which hands it to OnDestroyed. The raw pointer is kept for
    // the log line below.
    SettingsDialog* state = d.release();
    HWND dialog =
        CreateDialogIndirectParamA(s.instance, reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                   nullptr, SettingsDialogProc, reinterpret_cast<LPARAM>(state));
    if (dialog == nullptr) {
        delete state; // WM_INITDIALOG never took it
        hostlog::Line("shell settings window for %s could not be created",
                      plugin.identifier.c_str());
        return nullptr;
    }
    s.settingsWindow = dialog;
    s.settingsPlugin = &plugin;
    hostlog::Line("shell settings window %s for %s: %u pages, %u rows, section [%s]",
                  HandleText(dialog).c_str(), plugin.identifier.c_str(),
                  static_cast<unsigned>(state->pages.size()), info->rowCount, section.c_str());
    // The template has no WS_VISIBLE, so the window first appears here, with its size, values and
    // page already set.
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    return dialog;
}

// Drops unapplied edits without asking. OnDestroyed frees the state during DestroyWindow.
void CloseSettingsWindow(Shell& s) {
    if (s.settingsWindow != nullptr) {
        DestroyWindow(s.settingsWindow);
        s.settingsWindow = nullptr;
        s.settingsPlugin = nullptr;
    }
}

} // namespace shell

namespace shell {

// Takes the last plugin in the shell's list. Null comes back when there is no shell, no plugin, or
// no window could be opened.
HWND OpenPluginSettings(Shell* shell, int page) {
    if (shell == nullptr || shell->plugins.empty()) {
        return nullptr;
    }
    return OpenSettingsWindow(*shell, *shell->plugins.back(), page);
}

HWND SettingsWindow(Shell* shell) {
    return shell != nullptr ? shell->settingsWindow : nullptr;
}

// Gives code outside the window the same numbering the rows use: part 0 for the caption, part 1
// for the control with the value.
int SettingsControlId(int row, int part) {
    return RowControlId(row, part);
}

} // namespace shell
