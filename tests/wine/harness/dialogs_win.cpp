// Finding, reading and answering dialogs and message boxes.
#include "harness.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace harness {
namespace {

// A dialog's thread may be busy or stuck; reading it must not hang the test.
constexpr UINT kAskTimeoutMs = 1000;
// The watcher sleeps this long between scans, so it is about how late a new dialog may be noticed
// and how long stopping may have to wait.
constexpr DWORD kWatchPeriodMs = 10;
const char kDialogClass[] = "#32770";

// Every question this code sends to a window goes through here, apart from the menu query in
// ShownMenu. The fallback comes back when the window is gone, hung or too slow, so each caller
// passes the value that reads as "nothing there": 0 for a length or a count, -1 for a selection.
LRESULT Ask(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT fallback) {
    DWORD_PTR result = 0;
    // A zero return means the message failed or timed out. The window's own answer arrives in
    // result, so an answer of 0 is not mistaken for a failure.
    if (!SendMessageTimeoutA(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, kAskTimeoutMs, &result))
        return fallback;
    return LRESULT(result);
}

std::string TextOf(HWND hwnd) {
    const LRESULT length = Ask(hwnd, WM_GETTEXTLENGTH, 0, 0, 0);
    if (length <= 0)
        return {};
    // WM_GETTEXT counts the terminating zero in the buffer size but not in its answer: for a
    // 5-character text the buffer is 6 bytes, the answer 5, and the resize below drops the spare
    // byte.
    std::string text(size_t(length) + 1, '\0');
    const LRESULT got = Ask(hwnd, WM_GETTEXT, text.size(), LPARAM(text.data()), 0);
    // The text may change between the two messages, and the second may time out with 0. The clamp
    // keeps the size within what was allocated.
    text.resize(size_t(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

// Asks the system rather than the window, so it works even when the window's thread is stuck. A
// window that is gone gives an empty name.
std::string ClassOf(HWND hwnd) {
    char name[256] = {};
    const int length = GetClassNameA(hwnd, name, sizeof name);
    return std::string(name, size_t(std::max(length, 0)));
}

// Window class names ignore case, so "BUTTON" and "Button" are the same class. The invariant
// locale keeps the result independent of the user's settings.
bool SameClass(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                          int(b.size())) == CSTR_EQUAL;
}

std::string WithoutAccelerators(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after '&' is copied without being examined: "&Да" gives "Да" and "A && B"
        // gives "A & B". An '&' at the very end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size())
            ++i; // "&&" stands for one '&'
        out += text[i];
    }
    return out;
}

// Items of a combo or list box; owner-drawn boxes without strings hold none to read.
void ReadItems(Control& c, bool combo) {
    // Combo and list boxes offer the same queries under different message numbers, so the pairs
    // are chosen here and the rest of the function serves both.
    const DWORD hasStrings = combo ? CBS_HASSTRINGS : LBS_HASSTRINGS;
    const DWORD ownerDraw = combo ? (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)
                                  : (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
    const UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT getLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
    // Read before the early return below, so an owner-drawn box without strings still reports its
    // selection.
    c.selected = int(Ask(c.hwnd, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0, -1));
    // Such a box answers a text query with the item's data value instead of characters.
    if ((c.style & ownerDraw) && !(c.style & hasStrings))
        return;
    const LRESULT count = Ask(c.hwnd, getCount, 0, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = Ask(c.hwnd, getLength, WPARAM(i), 0, -1);
        // The text messages take no buffer size, so the length has to be asked first. An item
        // whose length cannot be read is still added, as an empty string, which keeps the indexes
        // in items matching selected.
        std::string item(size_t(std::max<LRESULT>(length, 0)) + 1, '\0');
        const LRESULT got =
            length < 0 ? -1 : Ask(c.hwnd, getText, WPARAM(i), LPARAM(item.data()), -1);
        item.resize(size_t(std::clamp<LRESULT>(got, 0, std::max<LRESULT>(length, 0))));
        c.items.push_back(std::move(item));
    }
}

// Class name and style are filled in first because the branches at the end depend on them: the
// messages sent there have their meaning only for a control of the right class.
Control ReadControl(HWND hwnd) {
    Control c;
    c.hwnd = hwnd;
    c.id = GetDlgCtrlID(hwnd);
    c.className = ClassOf(hwnd);
    c.text = TextOf(hwnd);
    c.style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    c.exStyle = DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE));
    // True only if the parents are visible too, so every control of a hidden dialog reads as not
    // visible.
    c.visible = IsWindowVisible(hwnd);
    c.enabled = IsWindowEnabled(hwnd);
    if (c.IsButton())
        c.check = int(Ask(hwnd, BM_GETCHECK, 0, 0, BST_UNCHECKED));
    else if (SameClass(c.className, "Static") && (c.style & SS_TYPEMASK) == SS_ICON)
        c.icon = HICON(Ask(hwnd, STM_GETICON, 0, 0, 0));
    else if (SameClass(c.className, "ComboBox"))
        ReadItems(c, true);
    else if (SameClass(c.className, "ListBox"))
        ReadItems(c, false);
    return c;
}

bool IsTextStatic(const Control& c) {
    if (!SameClass(c.className, "Static"))
        return false;
    // The type bits hold one number, not separate flags, so they are compared whole. Icons,
    // frames, bitmaps and owner-drawn statics fall to the default.
    switch (c.style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP: return true;
        default: return false;
    }
}

// The system icons are shared, so the handle a message box shows is the one LoadIcon gives.
UINT MessageBoxIcon(HICON icon) {
    if (!icon)
        return 0;
    const struct {
        LPCSTR name;
        UINT style;
    } known[] = {{IDI_HAND, MB_ICONHAND},
                 {IDI_QUESTION, MB_ICONQUESTION},
                 {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                 {IDI_ASTERISK, MB_ICONASTERISK}};
    for (const auto& k : known)
        if (LoadIconA(nullptr, k.name) == icon)
            return k.style;
    return MB_USERICON;
}

// The id alone is not enough, since a static or an edit may carry it as well; the class check
// keeps BM_CLICK from going to those.
HWND FindButton(HWND dialog, int id) {
    const HWND button = GetDlgItem(dialog, id);
    if (!button || !SameClass(ClassOf(button), "Button"))
        return nullptr;
    return button;
}

// Takes the first visible match among the direct children. A disabled button is found too, and it
// is Click that then refuses it.
HWND FindButtonText(HWND dialog, std::string_view text) {
    const std::string wanted = WithoutAccelerators(text);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SameClass(ClassOf(child), "Button") && IsWindowVisible(child) &&
            WithoutAccelerators(TextOf(child)) == wanted)
            return child;
    return nullptr;
}

bool Click(HWND button) {
    if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button))
        return false;
    // Posted, not sent: a click may open another modal box, and a sent message would not return
    // until that box closed. True therefore means the click was queued, not that it has been
    // handled.
    return PostMessageA(button, BM_CLICK, 0, 0);
}

} // namespace

bool Control::IsButton() const {
    return SameClass(className, "Button");
}

bool Control::IsPushButton() const {
    // BS_PUSHBUTTON is 0, so it cannot be tested as a flag, and controls of other classes can have
    // the same bits. Hence the mask and the class check together.
    const DWORD type = style & BS_TYPEMASK;
    return IsButton() && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

std::vector<std::string> DialogSeen::Buttons() const {
    std::vector<std::string> out;
    for (const Control& c : controls)
        if (c.visible && c.IsPushButton())
            out.push_back(c.text);
    return out;
}

// The pointer leads into controls and is good only while this record lives and the vector is
// unchanged. With duplicate ids the first child wins; hidden ones count as well.
const Control* DialogSeen::Find(int id) const {
    for (const Control& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

const Control* DialogSeen::FindText(std::string_view text) const {
    const std::string wanted = WithoutAccelerators(text);
    for (const Control& c : controls)
        if (WithoutAccelerators(c.text) == wanted)
            return &c;
    return nullptr;
}

DialogSeen ReadDialog(HWND dialog) {
    DialogSeen d;
    d.hwnd = dialog;
    d.className = ClassOf(dialog);
    d.caption = TextOf(dialog);
    d.style = DWORD(GetWindowLongA(dialog, GWL_STYLE));
    d.exStyle = DWORD(GetWindowLongA(dialog, GWL_EXSTYLE));
    d.owner = GetWindow(dialog, GW_OWNER);
    d.threadId = GetWindowThreadProcessId(dialog, nullptr);
    GetWindowRect(dialog, &d.rect);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Control c = ReadControl(child);
        if (c.visible && IsTextStatic(c) && !c.text.empty())
            d.texts.push_back(c.text);
        // The first visible icon decides; later ones are ignored. The default button below is
        // chosen the same way.
        if (c.visible && c.icon && !d.icon)
            d.icon = MessageBoxIcon(c.icon);
        if (c.visible && c.IsButton() && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            !d.defaultId)
            d.defaultId = c.id;
        d.controls.push_back(std::move(c));
    }
    // Wine's message boxes mark their default button only by its style, and DM_GETDEFID
    // answers IDOK there even without such a button; other dialogs may have no button drawn
    // as default yet. DM_GETDEFID is WM_USER: only a dialog may be asked it.
    if (!d.defaultId && SameClass(d.className, kDialogClass)) {
        const LRESULT def = Ask(dialog, DM_GETDEFID, 0, 0, 0);
        // The answer carries DC_HASDEFID in the high word and the id in the low word. A time-out
        // gives 0, which fails the first test, and an id that no child has is dropped, so
        // defaultId stays 0 in both cases.
        if (HIWORD(def) == DC_HASDEFID && d.Find(LOWORD(def)))
            d.defaultId = LOWORD(def);
    }
    return d;
}

namespace {

struct WindowSearch {
    std::string_view className;
    std::vector<HWND> found;
};

// EnumWindows hands the WindowSearch through as lp. Returning TRUE keeps the enumeration going, so
// all matches are collected.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lp) {
    auto& search = *reinterpret_cast<WindowSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) &&
        (search.className.empty() || SameClass(ClassOf(hwnd), search.className)))
        search.found.push_back(hwnd);
    return TRUE;
}

} // namespace

std::vector<HWND> TopWindows(std::string_view className) {
    WindowSearch search{className, {}};
    EnumWindows(CollectWindow, LPARAM(&search));
    return search.found;
}

HWND ShownMenu(HMENU* menu) {
    for (HWND window : TopWindows("#32768")) {
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutA(window, MN_GETHMENU, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) &&
            answer != 0) {
            // Written only on success; when no menu is shown the caller's variable keeps its old
            // value.
            if (menu != nullptr)
                *menu = reinterpret_cast<HMENU>(answer);
            return window;
        }
    }
    return nullptr;
}

std::optional<DialogSeen> FindDialog(DWORD timeoutMs, std::string_view caption) {
    HWND found = nullptr;
    // Pumping matters when the dialog belongs to this thread, as its messages are handled only
    // here. The predicate keeps the handle it matched, and the dialog is read once the wait is
    // over.
    PumpUntil(
        [&] {
            for (HWND hwnd : TopWindows(kDialogClass))
                if (caption.empty() || TextOf(hwnd) == caption) {
                    found = hwnd;
                    return true;
                }
            return false;
        },
        timeoutMs);
    if (!found)
        return std::nullopt;
    return ReadDialog(found);
}

bool PressButton(HWND dialog, int id) {
    return Click(FindButton(dialog, id));
}

bool PressButtonText(HWND dialog, std::string_view text) {
    return Click(FindButtonText(dialog, text));
}

bool PressEscape(HWND dialog) {
    // The dialog manager sends this for Esc, with the Cancel button if there is one.
    return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        LPARAM(GetDlgItem(dialog, IDCANCEL)));
}

bool WaitClosed(HWND window, DWORD timeoutMs) {
    return PumpUntil([&] { return !IsWindow(window); }, timeoutMs);
}

// The id doubles as the success value, since a Reply returns 0 for "nothing pressed".
Reply Press(int id) {
    return [id](const DialogSeen& d) { return PressButton(d.hwnd, id) ? id : 0; };
}

Reply PressText(std::string text) {
    return [text = std::move(text)](const DialogSeen& d) {
        const HWND button = FindButtonText(d.hwnd, text);
        return Click(button) ? GetDlgCtrlID(button) : 0;
    };
}

Reply Escape() {
    return [](const DialogSeen& d) { return PressEscape(d.hwnd) ? IDCANCEL : 0; };
}

Reply LeaveOpen() {
    return [](const DialogSeen&) { return kLeftOpen; };
}

// Shared by the test's thread and the watcher thread. The replies and before are set before the
// thread starts and only read afterwards; seen is guarded by mutex, while stop and count are
// atomic.
struct DialogWatcher::State {
    std::vector<Reply> replies;
    Reply otherwise;
    std::vector<HWND> before; // open when the watcher started
    std::atomic<bool> stop{false};
    std::atomic<size_t> count{0};
    mutable std::mutex mutex;
    std::vector<DialogSeen> seen;
};

namespace {

// Lists the buttons as read, so a reply with a misspelt text can be compared with what was there.
// Esc then frees the thread that the dialog blocks.
void Unanswered(const DialogSeen& d) {
    std::string buttons;
    for (const std::string& b : d.Buttons())
        buttons += " [" + b + "]";
    std::fprintf(stderr,
                 "harness: the reply found nothing to press in \"%s\" (buttons:%s); "
                 "pressing Esc\n",
                 d.caption.c_str(), buttons.c_str());
    PressEscape(d.hwnd);
}

void Watch(DialogWatcher::State& s) {
    std::vector<HWND> handled = s.before; // still open, and answered or left alone
    size_t answered = 0;
    while (!s.stop) {
        // Windows may give the handle of a closed dialog to a new one. Without this cleanup the
        // new dialog would be taken for one already handled.
        std::erase_if(handled, [](HWND hwnd) { return !IsWindow(hwnd); });
        for (HWND hwnd : TopWindows(kDialogClass)) {
            if (std::find(handled.begin(), handled.end(), hwnd) != handled.end())
                continue;
            // Noted before the reply runs, so a dialog that stays open is answered and recorded
            // only once.
            handled.push_back(hwnd);
            // A visible dialog is past WM_INITDIALOG; a round trip lets its thread finish
            // whatever it does right after showing it.
            Ask(hwnd, WM_NULL, 0, 0, 0);
            DialogSeen d = ReadDialog(hwnd);
            // With two replies, the dialogs numbered 0 and 1 take them in order and the third gets
            // otherwise. An empty Reply counts as having pressed nothing.
            const Reply& reply = answered < s.replies.size() ? s.replies[answered] : s.otherwise;
            d.answer = reply ? reply(d) : 0;
            ++answered;
            if (d.answer == 0)
                Unanswered(d);
            {
                std::lock_guard lock(s.mutex);
                s.seen.push_back(std::move(d));
            }
            // Raised only after the record is stored, so a WaitFor that sees a count of n finds at
            // least n records.
            ++s.count;
        }
        Sleep(kWatchPeriodMs);
    }
}

} // namespace

DialogWatcher::DialogWatcher(std::vector<Reply> replies, Reply otherwise)
    : state_(std::make_shared<State>()) {
    state_->replies = std::move(replies);
    state_->otherwise = std::move(otherwise);
    // Taken on the caller's thread before the watcher starts, so a dialog opened right after
    // construction counts as new.
    state_->before = TopWindows(kDialogClass);
    thread_ = std::thread([state = state_] { Watch(*state); });
}

DialogWatcher::~DialogWatcher() {
    state_->stop = true;
    // Waits for the scan in progress, with any reply it is running, so no reply runs after the
    // destructor returns.
    thread_.join();
}

// After a time-out the result simply holds fewer records, so callers must check its size before
// indexing.
std::vector<DialogSeen> DialogWatcher::WaitFor(size_t count, DWORD timeoutMs) {
    PumpUntil([&] { return state_->count >= count; }, timeoutMs);
    return Seen();
}

// Returns a copy made under the lock, because the watcher may append while the caller reads.
std::vector<DialogSeen> DialogWatcher::Seen() const {
    std::lock_guard lock(state_->mutex);
    return state_->seen;
}

} // namespace harness
