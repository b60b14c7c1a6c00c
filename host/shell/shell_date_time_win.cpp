// The shell's answer to HOST_DATE_TIME where the system has no date and time page of its own
// (as under Wine): a small dialog with the date and the time, which sets the local time on OK.
// In a timed run nobody is there to answer: it is cancelled after a while, so an unattended run
// never changes the machine's clock, and both ends are logged like a message box.
#include "shell_internal.h"

#include <commctrl.h>

#include <vector>

namespace shell {

namespace {

// Builds a small dialog template in memory, runs it modally and sets the local time from its two
// pickers. AskDateTime writes the template word by word and passes a DateTimeDialog on its stack
// to DateTimeProc, which starts a timer in a timed run and records in that state whether the timer
// ended the dialog. The date and time classes must be registered before the dialog is created, or
// its pickers cannot be made. These ids link the template's items to the messages sent to them.
constexpr int kDateId = 101;
constexpr int kTimeId = 102;
constexpr UINT_PTR kAnswerTimer = 1;
const char kCaption[] = "Дата и время";

// A dialog template in memory: DWORD-aligned items, wide texts.
class Template {
public:
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    // The text must fit into 64 wide characters with its zero; a longer one makes the conversion
    // fail. The bytes are read as CP1251 whatever the system's code page is.
    void Text(const char* text) { // CP1251 into UTF-16, terminated
        wchar_t wide[64] = {};
        MultiByteToWideChar(1251, 0, text, -1, wide, 64);
        for (const wchar_t* c = wide; *c != 0; ++c)
            Word(static_cast<WORD>(*c));
        Word(0);
    }
    // Counts from the start of the template: after 45 words one zero word is added, and the next
    // item starts at word 46, a multiple of 4 bytes.
    void Align() {
        if (words_.size() % 2 != 0)
            Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, const char* className,
              WORD atom, const char* text) {
        Align();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        // A class is given either by name or as 0xFFFF followed by an atom. The pickers use the
        // name, the two buttons the atom 0x0080, the system's button class.
        if (className != nullptr) {
            Text(className);
        } else {
            Word(0xFFFF);
            Word(atom);
        }
        Text(text);
        Word(0); // no creation data
    }
    // The pointer leads into the vector, so it holds only until the next word is added.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    std::vector<WORD> words_;
};

struct DateTimeDialog {
    bool timedRun = false;
    bool unanswered = false;
};

// Both pickers return a full date and time, but only one half of each is what the user set. With
// 12 May in the first and 18:30:05 in the second, the result is 12 May 18:30:05, whatever hour the
// date picker still carries from the opening.
SYSTEMTIME Combined(HWND dialog) {
    SYSTEMTIME date = {}, time = {};
    SendDlgItemMessageA(dialog, kDateId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    SendDlgItemMessageA(dialog, kTimeId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    date.wHour = time.wHour;
    date.wMinute = time.wMinute;
    date.wSecond = time.wSecond;
    date.wMilliseconds = 0;
    return date;
}

INT_PTR CALLBACK DateTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored it, and some messages come before that. Only the timer
    // case uses it afterwards, and that timer is started in WM_INITDIALOG.
    auto* state = reinterpret_cast<DateTimeDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<DateTimeDialog*>(lParam);
            SYSTEMTIME now = {};
            GetLocalTime(&now);
            SendDlgItemMessageA(dialog, kDateId, DTM_SETSYSTEMTIME, GDT_VALID,
                                reinterpret_cast<LPARAM>(&now));
            SendDlgItemMessageA(dialog, kTimeId, DTM_SETSYSTEMTIME, GDT_VALID,
                                reinterpret_cast<LPARAM>(&now));
            if (state->timedRun)
                SetTimer(dialog, kAnswerTimer, kAutoAnswerMs, nullptr);
            return TRUE;
        }
        case WM_TIMER:
            if (wParam == kAnswerTimer) {
                // A window timer repeats, so it is stopped before the dialog ends. The flag is
                // what tells this end from the user's own cancel, as both return IDCANCEL.
                KillTimer(dialog, kAnswerTimer);
                state->unanswered = true;
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                const SYSTEMTIME chosen = Combined(dialog);
                const BOOL set = SetLocalTime(&chosen);
                // Read at once, before the log's own calls can change the last error. Setting the
                // clock needs a privilege, so a refusal is an ordinary outcome, and the dialog
                // closes after it too.
                const DWORD error = set ? 0 : GetLastError();
                hostlog::Line("host date and time set to %04u-%02u-%02u %02u:%02u:%02u -> %s (%lu)",
                              chosen.wYear, chosen.wMonth, chosen.wDay, chosen.wHour,
                              chosen.wMinute, chosen.wSecond, set ? "done" : "refused", error);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            // Escape and the close box arrive here as well, since the dialog manager turns both
            // into IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

} // namespace

void AskDateTime(Shell& s, HWND owner) {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    Template t;
    t.Dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.Dword(WS_EX_TOPMOST);
    // Must equal the number of Item calls below: the dialog manager reads exactly this many items.
    t.Word(4); // items
    t.Word(0);
    t.Word(0);
    t.Word(170);
    t.Word(62);
    t.Word(0); // no menu
    t.Word(0); // the dialog class
    t.Text(kCaption);
    // DS_SETFONT promises a point size and a face name right after the caption; without them the
    // items would be read from the wrong place.
    t.Word(8);
    t.Text("MS Shell Dlg");
    t.Item(WS_TABSTOP | DTS_LONGDATEFORMAT, 7, 7, 100, 14, kDateId, "SysDateTimePick32", 0, "");
    t.Item(WS_TABSTOP | DTS_TIMEFORMAT, 112, 7, 51, 14, kTimeId, "SysDateTimePick32", 0, "");
    t.Item(WS_TABSTOP | BS_DEFPUSHBUTTON, 58, 38, 50, 16, IDOK, nullptr, 0x0080, "OK");
    t.Item(WS_TABSTOP | BS_PUSHBUTTON, 113, 38, 50, 16, IDCANCEL, nullptr, 0x0080, "Отмена");
    DateTimeDialog state;
    // seconds is 0 in a run without a time limit, and then the dialog waits for the user as long
    // as it takes.
    state.timedRun = s.options.seconds > 0;
    hostlog::Line("host date and time dialog shown");
    const INT_PTR answer = DialogBoxIndirectParamA(s.instance, t.Get(), owner, DateTimeProc,
                                                   reinterpret_cast<LPARAM>(&state));
    // unanswered is tested before IDCANCEL, which a timeout returns too. What remains is a dialog
    // that could not be created. "OK" says only that the button was pressed; whether the clock
    // took the time is in the line logged before.
    hostlog::Line("host date and time dialog -> %s", answer == IDOK ? "OK by the user"
                                                     : state.unanswered
                                                         ? "cancelled: nobody answered within 2 s"
                                                     : answer == IDCANCEL ? "cancelled by the user"
                                                                          : "could not be shown");
}

} // namespace shell
