// Message boxes and dialogs shown by the test itself, found, read and answered.
#include "harness.h"

#include <gtest/gtest.h>

namespace {

using harness::DialogSeen;
using harness::DialogWatcher;

// The upper limit for waits on something that is expected to happen.
constexpr DWORD kWaitMs = 5000;
// Text outside ASCII on purpose: it goes out through the A functions and must come back from the
// watcher unchanged.
const char kCaption[] = "Будильник";
const char kText[] = "Пора вставать: 07:30";

// A small window to own message boxes; it goes with the test.
struct Window {
    // Created without WS_VISIBLE, so it never appears and can't be taken for one of the boxes.
    HWND hwnd = CreateWindowExA(0, "STATIC", "владелец", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
    ~Window() { DestroyWindow(hwnd); }
};

// One message box, the reply given to it and what both sides must report: the caller through
// `returned`, the watcher through the other fields.
struct BoxCase {
    const char* what;
    UINT flags;
    harness::Reply reply;
    int returned; // by MessageBoxA
    // Differs from `returned` when the reply pressed nothing. In the last case it looks for a
    // Latin "OK" while the label is in Cyrillic: the watcher records 0, then closes the box by
    // Esc, and MessageBoxA returns IDCANCEL.
    int answer;   // as the watcher records it
    UINT icon;
    std::vector<std::string> buttons;
    int defaultId;
    bool topmost;
    bool owned;
};

// MessageBoxA blocks this thread until the box is answered, so the answer has to come from the
// watcher's own thread.
TEST(DialogWatcher, ReadsAndAnswersMessageBoxes) {
    using harness::Press;
    // clang-format off
    const BoxCase cases[] = {
        {"question, No pressed, with an owner", MB_YESNO | MB_ICONQUESTION, Press(IDNO),
         IDNO, IDNO, MB_ICONQUESTION, {"&Да", "&Нет"}, IDYES, false, true},
        {"system-modal warning, OK pressed", MB_OKCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL,
         Press(IDOK), IDOK, IDOK, MB_ICONEXCLAMATION, {"ОК", "Отмена"}, IDOK, true, false},
        {"error, second button default, pressed by its text",
         MB_YESNOCANCEL | MB_ICONHAND | MB_DEFBUTTON2, harness::PressText("Нет"),
         IDNO, IDNO, MB_ICONHAND, {"&Да", "&Нет", "Отмена"}, IDNO, false, false},
        {"information, Esc", MB_OK | MB_ICONASTERISK, harness::Escape(),
         IDCANCEL, IDCANCEL, MB_ICONASTERISK, {"ОК"}, IDOK, false, false},
        {"no icon, OK pressed", MB_OK, Press(IDOK),
         IDOK, IDOK, 0, {"ОК"}, IDOK, false, true},
        {"a reply that finds nothing to press: Esc", MB_OK, harness::PressText("OK"),
         IDCANCEL, 0, 0, {"ОК"}, IDOK, false, false},
    };
    // clang-format on
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the watcher and so destroyed after it; a fresh pair per case keeps
        // records and replies from running into the next one.
        Window owner;
        // Has to exist before the box: there is no chance to start it once MessageBoxA blocks, and
        // dialogs already open are left alone.
        DialogWatcher watcher({c.reply});
        const int returned = MessageBoxA(c.owned ? owner.hwnd : nullptr, kText, kCaption, c.flags);
        const std::vector<DialogSeen> seen = watcher.WaitFor(1, kWaitMs);
        EXPECT_EQ(returned, c.returned);
        ASSERT_EQ(seen.size(), 1u);
        const DialogSeen& d = seen[0];
        EXPECT_EQ(d.className, "#32770");
        EXPECT_EQ(d.caption, kCaption);
        // Only the message itself; the labels of the buttons are listed separately and keep their
        // "&".
        EXPECT_EQ(d.texts, std::vector<std::string>{kText});
        EXPECT_EQ(d.Buttons(), c.buttons);
        EXPECT_EQ(d.icon, c.icon);
        EXPECT_EQ(d.defaultId, c.defaultId);
        EXPECT_EQ(d.Topmost(), c.topmost);
        EXPECT_EQ(d.owner, c.owned ? owner.hwnd : nullptr);
        // The thread that showed the box, not the one that found it.
        EXPECT_EQ(d.threadId, GetCurrentThreadId());
        EXPECT_EQ(d.answer, c.answer);
        EXPECT_FALSE(IsWindow(d.hwnd));
    }
}

// Two replies for three boxes. The third finds none left and is closed by Esc, which is recorded
// as IDCANCEL, unlike the 0 of a reply that failed.
TEST(DialogWatcher, UsesRepliesInOrderThenEscapesStrayBoxes) {
    DialogWatcher watcher({harness::Press(IDYES), harness::Press(IDNO)});
    const char* captions[] = {"первый", "второй", "лишний"};
    std::vector<int> returned;
    for (const char* caption : captions)
        returned.push_back(MessageBoxA(nullptr, kText, caption, MB_YESNO));
    const std::vector<DialogSeen> seen = watcher.WaitFor(3, kWaitMs);
    EXPECT_EQ(returned, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].caption, captions[i]);
        EXPECT_EQ(seen[i].answer, returned[i]);
    }
}

TEST(DialogWatcher, FindsBoxesOfOtherThreads) {
    DialogWatcher watcher({harness::Press(IDOK)});
    int returned = 0;
    std::thread other([&] { returned = MessageBoxA(nullptr, kText, kCaption, MB_OKCANCEL); });
    const std::vector<DialogSeen> seen = watcher.WaitFor(1, kWaitMs);
    // Joined before `returned` is read: the watcher's record may be ready before MessageBoxA has
    // returned on the other thread.
    other.join();
    EXPECT_EQ(returned, IDOK);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].threadId, GetCurrentThreadId());
}

// ---- A dialog of our own: an edit, a check box, a combo box and buttons ----

enum : WORD { kLabel = 100, kTime, kRepeat, kSound, kDelete };

// A dialog template in memory, laid out as the resource compiler does.
class DialogTemplate {
public:
    // Writes the header that the items follow. DS_SETFONT obliges the template to carry a point
    // size and a font name after the caption; without them the system would read the first item as
    // the font.
    DialogTemplate(DWORD style, const wchar_t* caption, short cx, short cy) {
        Dword(style | DS_SETFONT | DS_CENTER);
        Dword(0);
        // Item count (counted by Add), x, y, cx, cy, no menu, the dialog class.
        Words({0, 0, 0, WORD(cx), WORD(cy), 0, 0});
        Text(caption);
        Words({8});
        Text(L"MS Shell Dlg");
    }
    // Appends one control and counts it in the header. The order of the calls is the order of the
    // controls in the dialog, and so that of the tab key.
    void Add(WORD classAtom, DWORD style, WORD id, short x, short y, short cx, short cy,
             const wchar_t* text) {
        // The vector counts 16-bit words, so an odd size means that the next item would start in
        // the middle of a DWORD.
        if (words_.size() % 2)
            Words({0}); // items start on a DWORD
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        // 0xFFFF says that the class follows as a predefined atom and not as a string.
        Words({WORD(x), WORD(y), WORD(cx), WORD(cy), id, 0xFFFF, classAtom});
        Text(text);
        Words({0}); // no creation data
        ++words_[kCountIndex];
    }
    // Points into the vector: it holds until the next Add and no longer than this object.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    // The style and the extended style take two words each, so the item count is word 4.
    static constexpr size_t kCountIndex = 4;
    void Words(std::initializer_list<WORD> words) { words_.insert(words_.end(), words); }
    // Low word first, as a DWORD lies in memory on Windows.
    void Dword(DWORD d) { Words({LOWORD(d), HIWORD(d)}); }
    void Text(const wchar_t* s) {
        while (*s)
            Words({WORD(*s++)});
        Words({0});
    }
    std::vector<WORD> words_;
};

// `visible` is for modeless dialogs, which stay hidden without WS_VISIBLE. DialogBoxIndirectParamA
// shows a modal one by itself, after WM_INITDIALOG.
DialogTemplate AlarmTemplate(bool visible) {
    enum : WORD { kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kComboBox = 0x85 };
    DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                         (visible ? WS_VISIBLE : 0),
                     L"Будильник", 180, 90);
    t.Add(kStatic, SS_LEFT, kLabel, 7, 9, 60, 10, L"Время звонка:");
    t.Add(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kTime, 70, 7, 50, 14, L"");
    t.Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, kRepeat, 7, 27, 80, 10, L"&Повторять");
    t.Add(kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kSound, 7, 42, 100, 60, L"");
    // Disabled so that the tests have a button that must refuse to be pressed.
    t.Add(kButton, BS_PUSHBUTTON | WS_DISABLED, kDelete, 7, 69, 50, 14, L"Удалить");
    t.Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 66, 69, 50, 14, L"Готово");
    t.Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 123, 69, 50, 14, L"Отмена");
    return t;
}

// What the dialog hands back when it closes.
struct AlarmForm {
    // Set by the test before the dialog is created, since it decides how CloseForm ends it. The
    // other fields keep these defaults until the dialog closes, and after a cancel only
    // `closedWith` changes.
    bool modeless = false;
    int closedWith = 0;
    std::string time;
    bool repeat = false;
    int sound = -1;
};

const char* const kSounds[] = {"Колокольчик", "Гонг", "Тишина"};

INT_PTR InitForm(HWND dialog, LPARAM form) {
    // The pointer passed at creation is kept in the dialog, where CloseForm picks it up. The form
    // must therefore outlive the window.
    SetWindowLongPtrA(dialog, DWLP_USER, form);
    SetDlgItemTextA(dialog, kTime, "07:30");
    for (const char* sound : kSounds)
        SendDlgItemMessageA(dialog, kSound, CB_ADDSTRING, 0, LPARAM(sound));
    // Index 1, the second sound, so that a selection read back differs from both the first entry
    // and "none" (-1).
    SendDlgItemMessageA(dialog, kSound, CB_SETCURSEL, 1, 0);
    return TRUE;
}

// The controls are read first, as they are gone once the dialog is destroyed.
INT_PTR CloseForm(HWND dialog, int id) {
    auto& form = *reinterpret_cast<AlarmForm*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (id == IDOK) {
        char time[32] = {};
        GetDlgItemTextA(dialog, kTime, time, sizeof time);
        form.time = time;
        form.repeat = IsDlgButtonChecked(dialog, kRepeat) == BST_CHECKED;
        form.sound = int(SendDlgItemMessageA(dialog, kSound, CB_GETCURSEL, 0, 0));
    }
    form.closedWith = id;
    // EndDialog ends the loop of a modal dialog and hands `id` to its caller. A modeless one has
    // no such loop and must be destroyed directly.
    if (form.modeless)
        DestroyWindow(dialog);
    else
        EndDialog(dialog, id);
    return TRUE;
}

INT_PTR CALLBACK AlarmFormProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG: return InitForm(dialog, lp);
        case WM_COMMAND:
            // Esc and the close box arrive as IDCANCEL as well. Other commands, such as a click on
            // the check box, are left to the system.
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)
                return CloseForm(dialog, LOWORD(wp));
            return FALSE;
        default: return FALSE;
    }
}

// Checks a record against the state InitForm leaves. The assertions before each pointer is used
// only leave this function; the calling test goes on.
void ExpectFreshForm(const DialogSeen& d) {
    EXPECT_EQ(d.caption, "Будильник");
    EXPECT_EQ(d.texts, std::vector<std::string>{"Время звонка:"});
    // The check box is not among them, although its window class is also Button.
    EXPECT_EQ(d.Buttons(), (std::vector<std::string>{"Удалить", "Готово", "Отмена"}));
    EXPECT_EQ(d.defaultId, IDOK);
    EXPECT_EQ(d.icon, 0u);
    ASSERT_NE(d.Find(kTime), nullptr);
    EXPECT_EQ(d.Find(kTime)->className, "Edit");
    EXPECT_EQ(d.Find(kTime)->text, "07:30");
    // Found without the "&" that the template puts before the label.
    ASSERT_NE(d.FindText("Повторять"), nullptr);
    EXPECT_EQ(d.FindText("Повторять")->id, kRepeat);
    EXPECT_EQ(d.FindText("Повторять")->check, BST_UNCHECKED);
    ASSERT_NE(d.Find(kSound), nullptr);
    EXPECT_EQ(d.Find(kSound)->items,
              (std::vector<std::string>{kSounds[0], kSounds[1], kSounds[2]}));
    EXPECT_EQ(d.Find(kSound)->selected, 1);
    ASSERT_NE(d.Find(kDelete), nullptr);
    EXPECT_FALSE(d.Find(kDelete)->enabled);
    EXPECT_TRUE(d.Find(IDOK)->enabled);
}

// Fills the form in from the watcher thread, as a user would, then presses OK.
int FillForm(const DialogSeen& d) {
    // These calls send messages to the dialog's thread and wait for it, so that thread has to be
    // handling messages: in the modal loop or inside WaitFor.
    SetDlgItemTextA(d.hwnd, kTime, "06:45");
    SendDlgItemMessageA(d.hwnd, kSound, CB_SETCURSEL, 2, 0);
    harness::PressButton(d.hwnd, kRepeat);
    // The returned id becomes the recorded answer; 0 says that nothing was pressed.
    return harness::PressButton(d.hwnd, IDOK) ? IDOK : 0;
}

// The values set by the reply must reach the form, which shows that the dialog was filled in
// before OK closed it.
TEST(DialogWatcher, FillsInAModalDialogBeforeAnswering) {
    const DialogTemplate t = AlarmTemplate(false);
    AlarmForm form;
    DialogWatcher watcher({FillForm});
    const INT_PTR returned = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr,
                                                     AlarmFormProc, LPARAM(&form));
    const std::vector<DialogSeen> seen = watcher.WaitFor(1, kWaitMs);
    EXPECT_EQ(returned, IDOK);
    EXPECT_EQ(form.time, "06:45");
    EXPECT_TRUE(form.repeat);
    EXPECT_EQ(form.sound, 2);
    ASSERT_EQ(seen.size(), 1u);
    ExpectFreshForm(seen[0]); // the record is what the dialog showed before the reply
    EXPECT_EQ(seen[0].answer, IDOK);
}

TEST(DialogWatcher, AnswersModelessDialogsOfTheWaitingThread) {
    // WaitFor pumps, so the dialog's messages sent by the watcher are served meanwhile.
    const DialogTemplate t = AlarmTemplate(true);
    AlarmForm form{.modeless = true};
    DialogWatcher watcher({FillForm});
    const HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr,
                                                   AlarmFormProc, LPARAM(&form));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(watcher.WaitFor(1, kWaitMs).size(), 1u);
    // Waited for separately, so that the form is read only after the dialog has closed.
    EXPECT_TRUE(harness::WaitClosed(dialog, kWaitMs));
    EXPECT_EQ(form.closedWith, IDOK);
    EXPECT_EQ(form.time, "06:45");
}

TEST(DialogWatcher, LeavesAloneDialogsOpenBeforeItAndThoseItIsToldTo) {
    const DialogTemplate t = AlarmTemplate(true);
    AlarmForm before{.modeless = true}, later{.modeless = true};
    const HWND old = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr,
                                                AlarmFormProc, LPARAM(&before));
    // Makes sure the first dialog is up before the watcher starts, so that it counts as one
    // already open.
    ASSERT_TRUE(harness::FindDialog(kWaitMs));
    // The first reply is for `left`, the second for the message box. If the watcher took up `old`,
    // the replies would shift and the checks below would fail.
    DialogWatcher watcher({harness::LeaveOpen(), harness::Press(IDYES)});
    const HWND left = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr,
                                                 AlarmFormProc, LPARAM(&later));
    const std::vector<DialogSeen> first = watcher.WaitFor(1, kWaitMs);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].hwnd, left);
    EXPECT_EQ(first[0].answer, harness::kLeftOpen);
    EXPECT_EQ(MessageBoxA(nullptr, kText, kCaption, MB_YESNO), IDYES);
    const std::vector<DialogSeen> seen = watcher.WaitFor(2, kWaitMs);
    // The records add up: index 0 is still the dialog left open, index 1 the message box.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].texts, std::vector<std::string>{kText});
    EXPECT_TRUE(IsWindow(old));
    EXPECT_TRUE(IsWindow(left));
    // Nobody else closes these two, and the forms they point to end with the test.
    DestroyWindow(old);
    DestroyWindow(left);
}

TEST(FindDialog, ReadsAndAnswersAModelessDialog) {
    const DialogTemplate t = AlarmTemplate(true);
    AlarmForm form{.modeless = true};
    const HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr,
                                                   AlarmFormProc, LPARAM(&form));
    ASSERT_NE(dialog, nullptr);
    // A dialog is open, but under another caption, so the search has to run out of time.
    EXPECT_FALSE(harness::FindDialog(100, "Другое окно"));
    const std::optional<DialogSeen> seen = harness::FindDialog(kWaitMs, "Будильник");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->hwnd, dialog);
    ExpectFreshForm(*seen);

    // Presses that must be refused and leave the dialog open, since the steps below still need it.
    const struct {
        const char* what;
        int id;
    } refused[] = {{"a disabled button", kDelete}, {"not a button", kTime}, {"no such id", 999}};
    for (const auto& r : refused)
        EXPECT_FALSE(harness::PressButton(dialog, r.id)) << r.what;
    EXPECT_FALSE(harness::PressButtonText(dialog, "Сохранить"));

    EXPECT_TRUE(harness::PressButton(dialog, kRepeat));
    // Pumps until the click shows, so the check doesn't depend on its being handled before
    // PressButton returns.
    EXPECT_TRUE(harness::PumpUntil([&] { return IsDlgButtonChecked(dialog, kRepeat); }, kWaitMs));
    // The label has no "&" here, just as "Нет" is pressed above where the label has one: the mark
    // doesn't count in the comparison.
    EXPECT_TRUE(harness::PressButtonText(dialog, "&Готово"));
    EXPECT_TRUE(harness::WaitClosed(dialog, kWaitMs));
    EXPECT_EQ(form.closedWith, IDOK);
    EXPECT_TRUE(form.repeat);
    // With no time to wait this is a single look: no dialog may be left open.
    EXPECT_FALSE(harness::FindDialog(0));
}

} // namespace
