// The shell's settings window on the real Tickwell.dll: every row of the
// table the plugin returns drawn on its page, values applied through the
// store, the plugin restarted and the change on the screen.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "shell_test_support.h"

namespace {

using shelltest::LogFind;
using shelltest::LogLines;

// A text face: no pictures, so the background colour is what the clock shows.
constexpr char kConfig[] = "; Settings window test. This comment stays.\n"
                           "[Torvane]\n"
                           "Taskbar Thickness=30\n"
                           "\n"
                           "[Tickwell]\n"
                           "; the clock's own keys\n"
                           "Clock Z-Order=1\n"
                           "XPos=140\n"
                           "YPos=120\n"
                           "Tray Icon=0\n"
                           "Show Build-in Calendar=0\n"
                           "Show Text Time=1\n"
                           "User Time Format=hh*nn:ss\n"
                           "Background Type=1\n"
                           "Background Color=382A1E\n"
                           "Border Color=C88C5A\n"
                           "Border Width=1\n"
                           "; a comment between keys\n"
                           "Text Color=EAF6FF\n"
                           "Text Font=DejaVu Sans,16,700,0,204,0\n"
                           "Shadow=1\n"
                           "Shadow Color=000000\n"
                           "; the last line\n";

// The buffer starts zeroed, so a null or dead handle gives an empty string, and the class
// comparison then fails instead of reading garbage.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// For a window of the calling process GetWindowTextA asks the control itself through WM_GETTEXT,
// so this reads what is typed in an edit as well as captions. Text past 511 bytes is cut.
std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The kind of control a row's type asks for, by the window class that draws
// it, and how many parts it has.
struct Expected {
    const char* className;
    // Compared with the BS_TYPEMASK bits of the style only when it is not zero. BS_PUSHBUTTON is
    // itself zero, so those rows are checked by class alone.
    DWORD buttonType;   // Button controls: BS_AUTOCHECKBOX, BS_OWNERDRAW, BS_PUSHBUTTON
    const char* second; // the class of part 2, if any
    // Zero for other kinds of row. Otherwise parts 1 to this number must all be edits and the next
    // part must not exist.
    int numbers;        // edits of an area or point
};

// Only the low byte of a row's type picks the control; the higher bits are masked off here and
// wherever else these tests look at a type. Page headings, type 26, are passed over before this is
// called.
Expected ExpectedFor(std::uint32_t type) {
    switch (type & 0xFF) {
        case 1: return {"Button", BS_AUTOCHECKBOX, nullptr, 0};
        case 2:
        case 11: return {"Edit", 0, UPDOWN_CLASSA, 0};
        case 25: return {TRACKBAR_CLASSA, 0, "Static", 0};
        case 16: return {"ComboBox", 0, nullptr, 0};
        case 6: return {"Button", BS_OWNERDRAW, nullptr, 0};
        case 7: return {"Edit", 0, nullptr, 0};
        case 12: return {"Button", BS_PUSHBUTTON, nullptr, 0};
        case 14:
        case 27: return {"Edit", 0, "Button", 0};
        case 22: return {"Edit", 0, "Edit", 4};
        case 29: return {"Edit", 0, "Edit", 2};
        case 19: return {"Static", 0, nullptr, 0};
        // No window class is called "?", so a row of a type this table does not know fails the
        // class comparison instead of slipping through.
        default: return {"?", 0, nullptr, 0};
    }
}

// Returns null when the row has no such part. Part 0 is the caption, or the whole of a label row;
// the controls count from 1.
HWND Part(HWND dialog, int row, int part) {
    return GetDlgItem(dialog, shell::SettingsControlId(row, part));
}

// The clock in the shell, its settings window open on the first page.
class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The file has to be there before the shell is created, because the clock is loaded with
        // these values and the tests compare the file against this starting text.
        ASSERT_TRUE(harness::WriteTextFile(dir_.File("Torvane.cfg"), kConfig));
        options_ = shelltest::OptionsIn(dir_);
        options_.wallpaperColour = RGB(0x2E, 0x4A, 0x6B);
        shell_ = shell::CreateShell(options_);
        ASSERT_NE(shell_, nullptr);
        ASSERT_TRUE(shell::LoadPlugin(shell_, shell::ProgramFolder() + "Tickwell.dll"));
        info_ = shell::QueryPluginInfo(shell_);
        ASSERT_NE(info_, nullptr);
        // The table test uses the same 196 as its loop bound and as its final count, so a change
        // in the plugin's table has to be carried through to both.
        ASSERT_EQ(info_->rowCount, 196u);
        for (std::uint32_t i = 0; i < info_->rowCount; ++i) {
            // Rows without a key cannot be looked up by name and are left out. Should two rows
            // share a key, the later one would win.
            if (info_->rows[i].key != nullptr)
                rowOf_[info_->rows[i].key] = static_cast<int>(i);
        }
        dialog_ = shell::OpenPluginSettings(shell_, 0);
        ASSERT_NE(dialog_, nullptr);
        // Lets the messages that opening the window left in the queue be handled before a test
        // starts to read or click.
        harness::PumpFor(200);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so the shell may never
        // have been created. It is destroyed here, while the temporary folder, a member of the
        // fixture, still exists.
        if (shell_ != nullptr)
            shell::DestroyShell(shell_);
    }

    // at() throws for a key the table lacks, so a mistyped key ends the test instead of quietly
    // addressing row 0.
    int Row(const char* key) const { return rowOf_.at(key); }
    HWND Control(const char* key, int part = 1) const { return Part(dialog_, Row(key), part); }
    // A missing or unreadable file reads as an empty string. The bytes are fetched anew on each
    // call, so a result kept in a variable is a snapshot.
    std::string File() const { return harness::ReadFileBytes(options_.configPath).value_or(""); }
    void Click(int id) {
        // A fatal failure here leaves only this helper, not the test that called it; the control's
        // id is printed to show which click went wrong.
        ASSERT_TRUE(harness::PressButton(dialog_, id)) << id;
        harness::PumpFor(100);
    }
    void ShowPage(int page) {
        HWND list = GetDlgItem(dialog_, shell::kSettingsPageListId);
        // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE a
        // user's click would cause is sent by hand. Without it the dialog would not learn of the
        // change. Pages count from 0.
        SendMessageA(list, LB_SETCURSEL, page, 0);
        SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(shell::kSettingsPageListId, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }
    // The page a row is drawn on.
    void ShowPageOf(const char* key) {
        // Starts one below the first page, and each heading up to the row adds one. A row after
        // the second heading therefore gives -1 + 2 = 1, the list index of that page.
        int page = -1;
        for (int row = 0; row <= Row(key); ++row)
            page += (info_->rows[row].type & 0xFF) == 26 ? 1 : 0;
        ShowPage(page);
    }
    // Looks the clock up by window class each time, so after a restart it gives the new window,
    // and null while there is none.
    HWND Clock() const { return FindWindowA("Tickwell", nullptr); }
    // The log's lines written since `from` lines.
    std::vector<std::string> LogSince(std::size_t from, const std::string& text) const {
        std::vector<std::string> found;
        const std::vector<std::string> lines = LogLines(options_.logPath);
        // Take `from` from LogSize() before the action under test. Nothing written earlier, such
        // as the lines of the start in SetUp, can then count as a result of it.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                found.push_back(lines[i]);
        return found;
    }
    std::size_t LogSize() const { return LogLines(options_.logPath).size(); }

    // Declared first and so destroyed last: the config and log paths in the options stay usable
    // for as long as the other members live.
    harness::TempDir dir_;
    shell::ShellOptions options_;
    shell::Shell* shell_ = nullptr;
    // Borrowed from the shell's query and never freed here.
    const tw::PluginInfo* info_ = nullptr;
    std::map<std::string, int> rowOf_;
    HWND dialog_ = nullptr;
};

TEST_F(SettingsWindow, EveryRowOfTheTableIsDrawnOnItsPage) {
    EXPECT_EQ(TextOf(dialog_), "Настройки Tickwell");
    HWND list = GetDlgItem(dialog_, shell::kSettingsPageListId);
    // Table indexes of the headings. The rows of page p are those strictly between pageRows[p] and
    // the next heading, or the end of the table for the last page.
    std::vector<int> pageRows;
    for (std::uint32_t i = 0; i < info_->rowCount; ++i)
        if ((info_->rows[i].type & 0xFF) == 26)
            pageRows.push_back(static_cast<int>(i));
    // Fatal, because the loop below uses one index for both the list and pageRows.
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(pageRows.size()));
    int checked = 0;
    for (std::size_t page = 0; page < pageRows.size(); ++page) {
        char title[128] = {};
        SendMessageA(list, LB_GETTEXT, page, reinterpret_cast<LPARAM>(title));
        EXPECT_STREQ(title, info_->rows[pageRows[page]].caption);
        ++checked;
        ShowPage(static_cast<int>(page));
        harness::PumpFor(30);
        const int end = page + 1 < pageRows.size() ? pageRows[page + 1] : 196;
        // Goes over the whole table for each page, not just the page's own rows, so that a control
        // left visible from another page is caught too.
        for (int row = 0; row < 196; ++row) {
            const tw::SettingRow& r = info_->rows[row];
            if ((r.type & 0xFF) == 26)
                continue;
            const bool here = row > pageRows[page] && row < end;
            const Expected want = ExpectedFor(r.type);
            const bool isLabel = (r.type & 0xFF) == 19;
            const bool isSwitch = (r.type & 0xFF) == 1;
            // A label row has no separate control: its static is part 0. For other rows part 1 is
            // the control, and it must exist even while its page is hidden.
            HWND control = Part(dialog_, row, isLabel ? 0 : 1);
            ASSERT_NE(control, nullptr) << "row " << row;
            EXPECT_EQ(IsWindowVisible(control) != FALSE, here) << "row " << row;
            // Rows of other pages are checked for being hidden and go no further, so each row is
            // counted once, on its own page.
            if (!here)
                continue;
            ++checked;
            // Rows may have no key; the caption names them in the trace instead, since a null
            // pointer cannot be added to a string.
            SCOPED_TRACE("row " + std::to_string(row) + " " + (r.key ? r.key : r.caption));
            EXPECT_EQ(ClassOf(control), want.className);
            if (want.buttonType != 0) {
                EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK, want.buttonType);
            }
            // The caption: the check box's own text, else the static before the control.
            const std::string caption =
                isLabel || isSwitch ? TextOf(control) : TextOf(Part(dialog_, row, 0));
            EXPECT_EQ(caption, r.caption);
            if (want.second != nullptr) {
                HWND second = Part(dialog_, row, 2);
                ASSERT_NE(second, nullptr);
                EXPECT_EQ(ClassOf(second), want.second);
            }
            for (int n = 1; n <= want.numbers; ++n)
                EXPECT_EQ(ClassOf(Part(dialog_, row, n)), "Edit") << n;
            // The part after the last number must be missing, which proves there are exactly four
            // edits for an area and two for a point, not merely enough of them.
            if (want.numbers > 0) {
                EXPECT_EQ(Part(dialog_, row, want.numbers + 1), nullptr);
            }
            switch (r.type & 0xFF) {
                case 16: {
                    // For a list row data2 holds the address of an array of strings and data1 the
                    // last valid index, not the count. With data1 = 2 the box must hold three
                    // items, 0 to 2.
                    const auto* options = reinterpret_cast<const char* const*>(r.data2);
                    ASSERT_EQ(SendMessageA(control, CB_GETCOUNT, 0, 0),
                              static_cast<LRESULT>(r.data1 + 1));
                    for (std::uintptr_t k = 0; k <= r.data1; ++k) {
                        char item[128] = {};
                        SendMessageA(control, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(item));
                        EXPECT_STREQ(item, options[k]) << k;
                    }
                    break;
                }
                case 11: {
                    // The up-down control writes its limits through these two pointers. They must
                    // equal the row's data1 and data2.
                    int low = 0, high = 0;
                    SendMessageA(Part(dialog_, row, 2), UDM_GETRANGE32,
                                 reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
                    EXPECT_EQ(low, static_cast<int>(r.data1));
                    EXPECT_EQ(high, static_cast<int>(r.data2));
                    break;
                }
                case 25:
                    EXPECT_EQ(SendMessageA(control, TBM_GETRANGEMIN, 0, 0),
                              static_cast<LRESULT>(r.data1));
                    EXPECT_EQ(SendMessageA(control, TBM_GETRANGEMAX, 0, 0),
                              static_cast<LRESULT>(r.data2));
                    break;
                default: break;
            }
        }
    }
    // Headings are counted by their titles and the other rows while their page is shown. The sum
    // reaches 196 only if every row belongs to some page; a row before the first heading would be
    // missed.
    EXPECT_EQ(checked, 196);
    // Values come from the file, or the row's default when a key is absent.
    EXPECT_EQ(TextOf(Control("XPos")), "140");
    // This key is not in the config above, so the value shown is the row's default. The same goes
    // for "Voice Language" below.
    EXPECT_EQ(TextOf(Control("TextOffsetX")), "0");
    EXPECT_EQ(SendMessageA(Control("Background Type"), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(Control("Voice Language"), CB_GETCURSEL, 0, 0), 13);
    EXPECT_EQ(TextOf(Control("Text Font")), "DejaVu Sans,16,700,0,204,0");
    // The digits are shown in the order the file has them, with only a "#" put in front.
    EXPECT_EQ(TextOf(Control("Background Color")), "#382A1E");
}

// The colour chooser: red, green and blue typed into its fields.
harness::Reply ChooseRgb(int red, int green, int blue) {
    // The numbers are copied into the closure, since it runs later, when the watcher sees the
    // dialog, and by then this function has returned.
    return [=](const harness::DialogSeen& seen) {
        SetDlgItemInt(seen.hwnd, 706, red, FALSE);
        SetDlgItemInt(seen.hwnd, 707, green, FALSE);
        SetDlgItemInt(seen.hwnd, 708, blue, FALSE);
        // Gives the dialog time to take in the typed numbers before OK is pressed.
        Sleep(100);
        return harness::Press(IDOK)(seen);
    };
}

// The font chooser: a face from its list and a size.
harness::Reply ChooseFace(const char* face, const char* size) {
    return [=](const harness::DialogSeen& seen) {
        HWND faces = GetDlgItem(seen.hwnd, 1136);
        HWND sizes = GetDlgItem(seen.hwnd, 1138);
        // CB_SELECTSTRING with -1 searches from the top of the list and takes the first item that
        // begins with the text. It sends no notification, so CBN_SELCHANGE follows by hand, here
        // and for the size.
        SendMessageA(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(face));
        SendMessageA(seen.hwnd, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(faces));
        // The size comes after the face because the chooser refills its list of sizes for each
        // face; a size picked earlier could be lost.
        SendMessageA(sizes, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(size));
        SendMessageA(seen.hwnd, WM_COMMAND, MAKEWPARAM(1138, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(sizes));
        Sleep(100);
        return harness::Press(IDOK)(seen);
    };
}

// Splits at CR LF and keeps blank lines, so that positions in two versions of the file can be
// compared. "a\r\n\r\nb" gives "a", "" and "b"; a line break at the very end adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string KeyOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    // The test for an empty line comes first because line[0] is read next. Comments, section
    // headers and lines without "=" all give an empty key, so "Shadow=1" gives "Shadow" and
    // "[Tickwell]" gives "".
    return line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos
               ? std::string()
               : line.substr(0, equals);
}

TEST_F(SettingsWindow, ApplyWritesTheChangedKeysRestartsTheClockAndTheScreenShowsIt) {
    // Kept to recognise the restart: the clock that comes back has another window handle.
    HWND clockBefore = Clock();
    ASSERT_NE(clockBefore, nullptr);
    const std::string before = File();

    // The config has Shadow=1, so one click switches it off.
    SendMessageA(Control("Shadow"), BM_CLICK, 0, 0);
    SendMessageA(Control("Background Type"), CB_SETCURSEL, 0, 0);
    SetWindowTextA(Control("Border Width"), "6"); // the upper bound
    ShowPageOf("Background Color");
    {
        // The watcher has to be in place before the click, because the chooser opens from that
        // click and waits for an answer.
        harness::DialogWatcher watcher({ChooseRgb(0x20, 0xA0, 0x40)});
        Click(shell::SettingsControlId(Row("Background Color"), 1));
        ASSERT_EQ(watcher.WaitFor(1, 10000).size(), 1u);
    }
    // Blue comes first: red 20, green A0 and blue 40 make the COLORREF 0040A020, which is shown as
    // #40A020.
    EXPECT_EQ(TextOf(Control("Background Color")), "#40A020"); // stored as the system holds it
    {
        harness::DialogWatcher watcher({ChooseFace("DejaVu Serif", "12")});
        Click(shell::SettingsControlId(Row("Text Font"), 1));
        ASSERT_EQ(watcher.WaitFor(1, 10000).size(), 1u);
    }
    const std::string font = TextOf(Control("Text Font"));
    // Only the face and the size were chosen, so only they are compared; the other fields are left
    // to the dialog. The comma after the face also rules out a longer name that begins the same
    // way.
    EXPECT_EQ(font.rfind("DejaVu Serif,12,", 0), 0u) << font;
    EXPECT_EQ(File(), before) << "nothing is written before Apply";

    Click(shell::kSettingsApplyId);
    // There may be no clock at all for a moment during the restart, so the wait is for a window
    // that both exists and differs from the old one.
    ASSERT_TRUE(
        harness::PumpUntil([&] { return Clock() != nullptr && Clock() != clockBefore; }, 10000));

    // The shell's transaction wrote exactly these keys.
    std::vector<std::string> writes;
    // Sorts the log's writes by who made them. Those between the "apply" line and the call of
    // DoneModule are the shell's; those before and after it belong to the clock as it starts and
    // stops.
    bool inApply = false;
    std::set<std::string> pluginWrites;
    for (const std::string& line : LogLines(options_.logPath)) {
        if (line.rfind("shell settings apply:", 0) == 0)
            inApply = true;
        else if (line.find("restart: call DoneModule") != std::string::npos)
            inApply = false;
        else if (line.rfind("config write [Tickwell] ", 0) == 0) {
            // The prefix matched above is 24 characters long and the key's opening quote follows
            // it, so the key starts at 25. For "Shadow" the closing quote is at 31, and 31 - 25 =
            // 6 characters are taken.
            const std::string key = line.substr(25, line.find("\" = ") - 25);
            if (inApply)
                writes.push_back(key);
            else
                pluginWrites.insert(key);
        }
    }
    // Comparing vectors also checks the order and that no key was written twice. The order is not
    // the one in which the controls were changed above.
    EXPECT_EQ(writes, (std::vector<std::string>{"Background Type", "Background Color", "Text Font",
                                                "Shadow", "Border Width"}));

    // In the file only those keys changed, except what the clock itself
    // writes when it stops and starts; comments and order are kept.
    const std::map<std::string, std::string> want = {{"Background Type", "0"},
                                                     {"Background Color", "40A020"},
                                                     {"Shadow", "000000"},
                                                     {"Border Width", "6"},
                                                     {"Text Font", font}};
    const std::vector<std::string> old = Lines(before);
    // Also holds the empty key of comments and blank lines; the loop below tests for an empty key
    // separately.
    std::set<std::string> oldKeys;
    for (const std::string& line : old)
        oldKeys.insert(KeyOf(line));
    // Keys the clock added of its own go right after the section's last key.
    std::vector<std::string> now;
    for (const std::string& line : Lines(File())) {
        const std::string key = KeyOf(line);
        // A key the old file did not have is accepted only if the log shows the clock writing it,
        // and is then left out. What remains should match the old file line for line.
        if (!key.empty() && !oldKeys.count(key))
            EXPECT_TRUE(pluginWrites.count(key)) << line;
        else
            now.push_back(line);
    }
    // Fatal, since the loop below reads both lists by the same index.
    ASSERT_EQ(now.size(), old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
        const std::string key = KeyOf(old[i]);
        SCOPED_TRACE(old[i]);
        EXPECT_EQ(KeyOf(now[i]), key);
        // A changed key must hold its new value even if the clock wrote it too. Other keys the
        // clock wrote may hold any value, and all remaining lines must be identical.
        if (want.count(key)) {
            EXPECT_EQ(now[i], key + "=" + want.at(key));
        } else if (!pluginWrites.count(key)) {
            EXPECT_EQ(now[i], old[i]);
        }
    }

    // The clock was restarted on the new settings: a border six pixels wide
    // around the new background colour.
    EXPECT_EQ(LogFind(options_.logPath, "plugin Tickwell restart: call DoneModule").size(), 1u);
    HWND clock = Clock();
    RECT r = {};
    GetWindowRect(clock, &r);
    const int middle = (r.top + r.bottom) / 2;
    // With a border of six pixels, offsets 0 to 5 are border, so 7 lies in the background. The
    // wait gives the new clock time to paint, after which the border pixel below can be read at
    // once.
    EXPECT_TRUE(harness::WaitForPixel(r.left + 7, r.top + 7, RGB(0x20, 0xA0, 0x40), 8, 5000))
        << harness::ColorText(harness::ScreenPixel(r.left + 7, r.top + 7));
    // Offset 5 is the innermost border pixel, which shows that the width really is six. The file's
    // C88C5A is again blue first, hence RGB(5A, 8C, C8).
    EXPECT_TRUE(
        harness::ColorNear(harness::ScreenPixel(r.left + 5, middle), RGB(0x5A, 0x8C, 0xC8), 8));
    // The window shows what the file now holds.
    EXPECT_EQ(SendMessageA(Control("Shadow"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(IsWindow(dialog_), TRUE);
}

TEST_F(SettingsWindow, CancelWritesNothing) {
    const std::string before = File();
    // Taken after the window has opened, so the writes and log lines of the start are not held
    // against Cancel.
    const std::size_t logged = LogSize();
    SendMessageA(Control("Shadow"), BM_CLICK, 0, 0);
    SetWindowTextA(Control("XPos"), "10");
    Click(IDCANCEL);
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(shell::SettingsWindow(shell_), nullptr);
    EXPECT_EQ(File(), before);
    EXPECT_TRUE(LogSince(logged, "config write").empty());
    EXPECT_TRUE(LogSince(logged, "restart").empty());
}

TEST_F(SettingsWindow, ANumberOutsideItsBoundsIsRefusedAndNothingIsWritten) {
    const std::string before = File();
    const std::size_t logged = LogSize();
    // Starts from the first page, so that finding the refused field visible at the end proves the
    // window turned to its page by itself.
    ShowPage(0);
    SetWindowTextA(Control("Shadow Deep"), "11"); // 1 to 10, on another page
    // A valid change made alongside the bad one: the refusal must hold this one back as well.
    SendMessageA(Control("Shadow"), BM_CLICK, 0, 0);
    harness::DialogWatcher watcher({harness::Press(IDOK)});
    Click(IDOK);
    const auto seen = watcher.WaitFor(1, 5000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Настройки Tickwell");
    // Fatal, because texts[0] is read next.
    ASSERT_FALSE(seen[0].texts.empty());
    EXPECT_NE(seen[0].texts[0].find("«Глубина тени»: допустимы числа от 1 до 10, а введено 11."),
              std::string::npos)
        << seen[0].texts[0];
    harness::PumpFor(100);
    EXPECT_TRUE(IsWindow(dialog_)) << "the window stays open to be corrected";
    EXPECT_TRUE(IsWindowVisible(Control("Shadow Deep"))) << "on the page of the refused value";
    EXPECT_EQ(File(), before);
    EXPECT_TRUE(LogSince(logged, "config write").empty());
}

TEST_F(SettingsWindow, TheShellsMenuOpensIt) {
    // Closes the window SetUp opened; otherwise the wait below would succeed without the menu.
    Click(IDCANCEL);
    ASSERT_EQ(shell::SettingsWindow(shell_), nullptr);
    // The desktop's menu, its first item chosen with the keys, as a user would.
    std::thread keys([] {
        // The keys come from a second thread because the open menu keeps the main thread in its
        // own message loop. After five seconds they are sent whether or not a menu has appeared.
        harness::PumpUntil([] { return harness::ShownMenu() != nullptr; }, 5000);
        Sleep(200);
        // Down highlights the first item and Return chooses it. Each key is sent as a press and a
        // release.
        for (WORD key : {WORD{VK_DOWN}, WORD{VK_RETURN}}) {
            INPUT input[2] = {};
            input[0].type = input[1].type = INPUT_KEYBOARD;
            input[0].ki.wVk = input[1].ki.wVk = key;
            input[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, input, sizeof(INPUT));
            Sleep(100);
        }
    });
    // Posted, not sent, so that this thread goes on to pump messages and the menu opens from
    // there.
    PostMessageA(shell::DesktopWindow(shell_), WM_RBUTTONUP, 0, MAKELPARAM(600, 300));
    const bool opened =
        harness::PumpUntil([&] { return shell::SettingsWindow(shell_) != nullptr; }, 8000);
    // Joined before the assertion: a failed ASSERT returns at once, and destroying a thread that
    // is still joinable ends the whole program.
    keys.join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(TextOf(shell::SettingsWindow(shell_)), "Настройки Tickwell");
    EXPECT_EQ(LogFind(options_.logPath, "shell settings of Tickwell chosen from the menu").size(),
              1u);
}

TEST_F(SettingsWindow, TheHostMessageOpensTheWindowOfThePlugin) {
    Click(IDCANCEL);
    char text[263] = "/Tickwell";
    SendMessageA(shell::HostWindow(shell_), tw::HOST_OPEN_SETTINGS, 0,
                 reinterpret_cast<LPARAM>(text));
    // SendMessageA returns only when the host has handled the message, so the window can be looked
    // up without pumping.
    HWND window = shell::SettingsWindow(shell_);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window), "Настройки Tickwell");
    // Asked again: the same window.
    SendMessageA(shell::HostWindow(shell_), tw::HOST_OPEN_SETTINGS, 0,
                 reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(shell::SettingsWindow(shell_), window);
    EXPECT_EQ(LogFind(options_.logPath, "-> the settings window").size(), 2u);
    // An identifier no plugin has gets the notice instead.
    char other[263] = "/Nothing";
    SendMessageA(shell::HostWindow(shell_), tw::HOST_OPEN_SETTINGS, 0,
                 reinterpret_cast<LPARAM>(other));
    EXPECT_EQ(LogFind(options_.logPath, "text=\"/Nothing\" plugin=unknown -> a notice").size(), 1u);
    // Unloading the plugin closes its window.
    shell::UnloadPlugin(shell_);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(shell::SettingsWindow(shell_), nullptr);
}

TEST(SettingsCommandLine, OpensTheWindowOnAPage) {
    struct Case {
        std::vector<std::string> args;
        bool open;
        int page;
        const char* error;
    } cases[] = {
        {{}, false, 0, ""},
        {{"--settings"}, true, 0, ""},
        {{"--settings", "--seconds", "2"}, true, 0, ""},
        {{"--settings-page", "4"}, true, 3, ""},
        {{"--settings-page=11"}, true, 10, ""},
        {{"--settings-page", "0"}, false, 0, "--settings-page wants a page number from 1"},
        {{"--settings-page", "x"}, false, 0, "--settings-page wants a page number from 1"},
    };
    for (const Case& c : cases) {
        const shell::CommandLine line = shell::ParseShellArguments(c.args);
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        // A prefix comparison, so the parser may add details after the expected text. The options
        // are compared only in the cases that expect no error.
        EXPECT_EQ(line.error.rfind(c.error, 0), 0u) << line.error;
        if (*c.error == '\0') {
            EXPECT_EQ(line.options.openSettings, c.open);
            // The command line counts pages from 1 and the options from 0, so "4" gives 3, and "0"
            // is refused as below the first page.
            EXPECT_EQ(line.options.settingsPage, c.page);
        }
    }
}

TEST(SettingsCommandLine, ATimedRunOfTheProgramOpensIt) {
    harness::TempDir dir;
    ASSERT_TRUE(harness::WriteTextFile(dir.File("Torvane.cfg"), kConfig));
    std::string plugins = shell::ProgramFolder();
    plugins.pop_back(); // no backslash before a closing quote
    const std::string log = dir.File("host.log");
    // Runs the program as a process of its own. It ends by itself after two seconds, and the log
    // is read only after it has returned 0. No --settings is passed: the page number alone must
    // open the window.
    ASSERT_EQ(shelltest::RunProgram(shelltest::BinFile("Torvane.exe"),
                                    "--config \"" + dir.File("Torvane.cfg") + "\" --plugins \"" +
                                        plugins + "\" --plugin Tickwell.dll --seconds 2" +
                                        " --settings-page 2 --log \"" + log + "\""),
              0);
    EXPECT_EQ(LogFind(log, "shell settings window ").size(), 1u);
    EXPECT_EQ(LogFind(log, "for Tickwell: 11 pages, 196 rows, section [Tickwell]").size(), 1u);
}

} // namespace
