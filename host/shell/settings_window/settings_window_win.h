// The settings window's pieces: the dialog's state and what its files share.
// The shell reaches it through shell_internal.h (OpenSettingsWindow).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "settings_model.h"
#include "shell_internal.h"

namespace shell {

// Control ids: the page list and the buttons, then a block per table row.
constexpr int kSettingsPageList = 100;
constexpr int kSettingsApply = 101;
constexpr int kSettingsFirstRowId = 1000;
constexpr int kSettingsIdsPerRow = 8; // +0 caption, +1 the control, +2..+4 its parts

inline int RowControlId(int row, int part) {
    return kSettingsFirstRowId + row * kSettingsIdsPerRow + part;
}

struct SettingsDialog {
    Shell* shell = nullptr;
    LoadedPlugin* plugin = nullptr;
    std::string title;
    std::vector<SettingsPage> pages;
    std::vector<const SettingsField*> fields; // every label and key, in table order
    std::vector<int> fieldPage;               // the page of each field
    std::vector<std::string> initial;         // as read from the file
    std::vector<std::string> chosen;          // colours and fonts: what the choosers gave
    int page = 0;
    HFONT font = nullptr;     // the dialog's
    HFONT boldFont = nullptr; // group titles
    COLORREF customColours[16] = {};
};

// Reading and writing the plugin's section (settings_store_win.cpp).
std::vector<std::string> ReadInitialValues(const Shell& s, const std::string& section,
                                           const std::vector<const SettingsField*>& fields);
bool WriteSettings(const Shell& s, const std::string& section,
                   const std::vector<SettingsWrite>& writes);

// The controls of one field (settings_controls_win.cpp).
void CreateFieldControls(SettingsDialog& d, HWND dialog, std::size_t index, int top, int left,
                         int right);
void ShowFieldControls(HWND dialog, const SettingsField& field, bool show);
void SetFieldValue(SettingsDialog& d, HWND dialog, std::size_t index, const std::string& value);
std::string FieldValue(const SettingsDialog& d, HWND dialog, std::size_t index);
HWND FieldFocusControl(HWND dialog, const SettingsField& field);
void DrawColourButton(const SettingsDialog& d, const DRAWITEMSTRUCT& item);
// The field whose control this id belongs to, or -1.
int FieldOfControl(const SettingsDialog& d, int id);

// The system's choosers (settings_pickers_win.cpp); true when the user chose.
bool PickColour(SettingsDialog& d, HWND owner, const SettingsField& field, std::string& value);
bool PickFont(const SettingsDialog& d, HWND owner, std::string& value);
bool PickFile(const SettingsDialog& d, HWND owner, const SettingsField& field, std::string& value);

// The text a font value is shown with on its button.
std::string FontButtonText(const std::string& value);

} // namespace shell
