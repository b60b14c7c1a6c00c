// Message boxes of plugins: the shell points the plugin's imports of
// MessageBoxA and MessageBoxExA at its own functions, which log the box and
// its answer and, in a timed run, press the default button of a box that
// nobody answers, so that such a run always ends.
#include "shell_internal.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "shell_names.h"

namespace shell {

namespace {

// One box being shown on this thread, for its timer.
struct PendingBox {
    // Dialogs the thread already had before the box opened; the timer must not take one of them
    // for the box.
    std::vector<HWND> dialogsBefore;
    UINT style = 0;
    HWND box = nullptr;
    // The button the timer pressed, 0 as long as it pressed none.
    int pressed = 0;
    UINT_PTR timer = 0;
};

// Points at a local of ShowLoggedMessageBox, so it is valid only while that call runs. It is per
// thread because a timer without a window calls back on the thread that set it, and the callback
// gets no pointer of its own.
thread_local PendingBox* pendingBox = nullptr;

// "#32770" is the system's class for dialogs, message boxes among them. A longer class name is cut
// to fit the buffer and still cannot compare equal. TRUE keeps the enumeration going.
BOOL CALLBACK CollectDialog(HWND window, LPARAM data) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") == 0) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> ThreadDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// The button the style makes the default; the dialog's own default only
// when that one is not there.
int DefaultButton(HWND box, UINT style) {
    const int answer = MessageBoxDefaultAnswer(style);
    const HWND button = GetDlgItem(box, answer);
    if (button != nullptr && IsWindowVisible(button)) {
        return answer;
    }
    // The low word is an id only when the high word says DC_HASDEFID; otherwise the answer worked
    // out from the style stands.
    const LRESULT defaultId = SendMessageA(box, DM_GETDEFID, 0, 0);
    return HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : answer;
}

// Runs from the message box's own loop on each tick. It looks for a visible dialog that was not
// there before the call, and presses that dialog's default button once. Until such a dialog shows,
// it leaves the timer running and tries again at the next tick.
void CALLBACK AnswerForTheUser(HWND, UINT, UINT_PTR timer, DWORD) {
    PendingBox* pending = pendingBox;
    // KillTimer does not take back a tick that is already queued, so one can arrive after its box
    // has closed. The id check keeps it from answering a different box.
    if (pending == nullptr || pending->timer != timer) {
        KillTimer(nullptr, timer);
        return;
    }
    for (HWND dialog : ThreadDialogs()) {
        const auto& before = pending->dialogsBefore;
        if (IsWindowVisible(dialog) &&
            std::find(before.begin(), before.end(), dialog) == before.end()) {
            pending->box = dialog;
            break;
        }
    }
    if (pending->box == nullptr) {
        return; // not shown yet: the timer comes again
    }
    // Stopped before the press, so that the button is pressed once; the 0 tells
    // ShowLoggedMessageBox that there is no timer left to kill.
    KillTimer(nullptr, timer);
    pending->timer = 0;
    pending->pressed = DefaultButton(pending->box, pending->style);
    // The same message a button sends its dialog when clicked. It is posted, so the callback
    // returns first and the box's loop then handles it like a real click.
    PostMessageA(pending->box, WM_COMMAND, MAKEWPARAM(pending->pressed, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(pending->box, pending->pressed)));
}

// Called through the plugin's import slot, so the signature and calling convention must stay those
// of MessageBoxA. Language 0 is the neutral one, which MessageBoxA uses too.
int WINAPI PluginMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return ShowLoggedMessageBox(owner, text, caption, style, 0, "plugin");
}

int WINAPI PluginMessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
    return ShowLoggedMessageBox(owner, text, caption, style, language, "plugin");
}

} // namespace

// Points every import slot of the DLL's `name` in the module at `function`.
void PatchImport(LoadedPlugin& plugin, const ImportReplacement& replacement) {
    // A module handle is the address the image is loaded at; the offsets in its headers count from
    // there.
    auto* base = reinterpret_cast<BYTE*>(plugin.module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return;
    }
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) {
        return;
    }
    const IMAGE_DATA_DIRECTORY& directory =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) {
        return;
    }
    // The real address serves only import tables that have no separate list of names.
    const HMODULE dll = GetModuleHandleA(replacement.dll);
    void* real =
        dll != nullptr ? reinterpret_cast<void*>(GetProcAddress(dll, replacement.name)) : nullptr;
    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        // DLL names are compared without case, as a plugin may spell it "USER32.dll".
        if (lstrcmpiA(reinterpret_cast<const char*>(base + import->Name), replacement.dll) != 0) {
            continue;
        }
        // The loader overwrites the FirstThunk array with addresses, while OriginalFirstThunk
        // keeps the names; the two run in step, so the name at one position tells what the slot
        // there is. Without the second array the names are gone, and the slot's address is
        // compared instead.
        const DWORD names = import->OriginalFirstThunk;
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        auto* name =
            reinterpret_cast<IMAGE_THUNK_DATA*>(base + (names != 0 ? names : import->FirstThunk));
        for (; address->u1.Function != 0; ++address, ++name) {
            bool match = false;
            if (names != 0) {
                // An import by ordinal carries no name to compare, so it is left as it is.
                if (!IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
                    const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(
                        base + name->u1.AddressOfData);
                    match = std::strcmp(reinterpret_cast<const char*>(byName->Name),
                                        replacement.name) == 0;
                }
            } else {
                match = real != nullptr && reinterpret_cast<void*>(address->u1.Function) == real;
            }
            if (!match) {
                continue;
            }
            void** slot = reinterpret_cast<void**>(&address->u1.Function);
            DWORD protection = 0;
            // The page of import slots may be read-only, so it is made writable for the change and
            // then gets its old protection back. The original goes into the list before the slot
            // is overwritten, for RestoreImports.
            if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
                plugin.patches.push_back({slot, *slot});
                *slot = replacement.function;
                VirtualProtect(slot, sizeof *slot, protection, &protection);
            }
        }
    }
}

void PatchMessageBoxes(LoadedPlugin& plugin) {
    const ImportReplacement replacements[] = {
        {"user32.dll", "MessageBoxA", reinterpret_cast<void*>(&PluginMessageBoxA)},
        {"user32.dll", "MessageBoxExA", reinterpret_cast<void*>(&PluginMessageBoxExA)},
    };
    for (const ImportReplacement& replacement : replacements) {
        PatchImport(plugin, replacement);
    }
}

// The slots lie inside the plugin's image, so this must run while the module is still loaded. The
// list is emptied at the end, which makes a second call do nothing.
void RestoreImports(LoadedPlugin& plugin) {
    for (const PatchedImport& patch : plugin.patches) {
        DWORD protection = 0;
        if (VirtualProtect(patch.slot, sizeof *patch.slot, PAGE_READWRITE, &protection)) {
            *patch.slot = patch.original;
            VirtualProtect(patch.slot, sizeof *patch.slot, protection, &protection);
        }
    }
    plugin.patches.clear();
}

int ShowLoggedMessageBox(HWND owner, const char* text, const char* caption, UINT style,
                         WORD language, const char* source) {
    Shell* s = ActiveShell();
    if (s == nullptr) {
        return MessageBoxExA(owner, text, caption, style, language);
    }
    // The counter is a plain int; the atomic addition keeps the count right when boxes open on
    // several threads at once.
    std::atomic_ref<int>(s->counters.messageBoxes).fetch_add(1);
    const std::string quotedCaption = hostlog::Quote(caption);
    hostlog::Line("msgbox show from=%s caption=%s text=%s style=0x%08x (%s) owner=%s", source,
                  quotedCaption.c_str(), hostlog::Quote(text).c_str(), style,
                  MessageBoxStyleText(style).c_str(), HandleText(owner).c_str());
    const bool timedRun = s->options.seconds > 0;
    PendingBox pending;
    // The box's loop dispatches other messages, so a second box can open on this thread before the
    // first returns. The outer pointer is kept to be put back afterwards.
    PendingBox* outer = pendingBox;
    if (timedRun) {
        pending.dialogsBefore = ThreadDialogs();
        pending.style = style;
        // Set before MessageBoxExA because that call blocks until the box closes; its loop is what
        // delivers the ticks.
        pending.timer = SetTimer(nullptr, 0, kAutoAnswerMs, AnswerForTheUser);
        pendingBox = &pending;
    }
    const int answer = MessageBoxExA(owner, text, caption, style, language);
    if (timedRun) {
        if (pending.timer != 0) {
            KillTimer(nullptr, pending.timer);
        }
        // Must happen before returning, since pending lives on this stack frame.
        pendingBox = outer;
    }
    // A user may still click another button between the press and the close; then the answers
    // differ and the log credits the user.
    if (pending.pressed != 0 && answer == pending.pressed) {
        hostlog::Line("msgbox answer caption=%s -> %s: nobody answered within %lu s, the "
                      "default button was pressed",
                      quotedCaption.c_str(), MessageBoxAnswerText(answer).c_str(),
                      kAutoAnswerMs / 1000);
    } else {
        hostlog::Line("msgbox answer caption=%s -> %s by the user", quotedCaption.c_str(),
                      MessageBoxAnswerText(answer).c_str());
    }
    return answer;
}

} // namespace shell
