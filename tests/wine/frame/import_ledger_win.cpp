/*
 * Keeps books on what one module makes and releases through selected gdi32, user32 and kernel32
 * functions, so that a test can ask what is still held. The constructor empties the books and
 * patches the hooks in. From then on a hook passes each call to the original kept in `real` and
 * enters the outcome in shared globals, all under one lock. Creating hooks add an entry under a
 * kind and a handle, and the matching releasing hooks take it out again. The accessors hand out
 * copies. Since the books are global, a second ledger would empty those of the first.
 */
#include "import_ledger.h"

#include <cstdio>
#include <map>

namespace frametest {

namespace {

// The recorders reach the one live ledger's books through these globals:
// the hooked functions have the system's signatures and no room for more.
// A slim lock: it makes no handle of its own, which the handle count of a
// test would see.
SRWLOCK booksLock = SRWLOCK_INIT;

// Holds the books for one scope. A slim lock can't be taken twice by the same thread, so code
// under a guard must not call Add, Remove or a hook: it would wait for itself. That is why some
// hooks write to `live` directly and others close a block before they call Add.
struct BooksGuard {
    BooksGuard() { AcquireSRWLockExclusive(&booksLock); }
    ~BooksGuard() { ReleaseSRWLockExclusive(&booksLock); }
    BooksGuard(const BooksGuard&) = delete;
    BooksGuard& operator=(const BooksGuard&) = delete;
};
// A key is the kind, a space and the handle in hex, so equal handle values of different kinds stay
// apart. The order of the map matters: the entries of one window's timers or of one module stand
// together and can be walked by their common prefix.
std::map<std::string, std::string> live; // key -> description
int created = 0;
std::vector<WindowCreation> windows;
std::vector<ImageLoad> images;
// A log of successful starts: killing a timer takes it out of `live` but not out of here.
std::vector<std::pair<HWND, UINT_PTR>> timers;
std::vector<frametest::TimerStart> timerStarts;
int threadsStarted = 0, threadsClosed = 0;
std::vector<std::string> modulesOpened; // file names, in order
int modulesFreed = 0;

std::string Hex(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// A null handle means that the creation failed; it is neither counted nor entered. A handle
// entered twice raises `created` twice but keeps one entry in `live`.
void Add(const std::string& kind, const void* handle, const std::string& extra = {}) {
    if (handle == nullptr)
        return;
    BooksGuard lock;
    ++created;
    live[kind + " " + Hex(handle)] = kind + " " + Hex(handle) + extra;
}

// Tells whether the handle was in the books. False is ordinary: the handle may have been made
// before the patching or by a function that isn't hooked.
bool Remove(const std::string& kind, const void* handle) {
    BooksGuard lock;
    return live.erase(kind + " " + Hex(handle)) > 0;
}

// The window is part of the key because timer ids are unique only within a window.
std::string TimerKey(HWND window, UINT_PTR id) {
    return Hex(window) + ":" + std::to_string(id);
}

// The originals, filled when the slots are patched.
struct Originals {
    // Taking the type from the system's own declaration keeps signature and calling convention
    // exact, so a hook can call through the pointer as it would the function.
    decltype(&CreateSolidBrush) createSolidBrush;
    decltype(&CreatePen) createPen;
    decltype(&CreateCompatibleDC) createCompatibleDC;
    decltype(&CreateCompatibleBitmap) createCompatibleBitmap;
    decltype(&CreateDIBSection) createDIBSection;
    decltype(&CreateFontIndirectA) createFontIndirectA;
    decltype(&CreateRectRgn) createRectRgn;
    decltype(&DeleteObject) deleteObject;
    decltype(&DeleteDC) deleteDC;
    decltype(&GetDC) getDC;
    decltype(&GetWindowDC) getWindowDC;
    decltype(&ReleaseDC) releaseDC;
    decltype(&CreateWindowExA) createWindowExA;
    decltype(&DestroyWindow) destroyWindow;
    decltype(&LoadImageA) loadImageA;
    decltype(&DestroyIcon) destroyIcon;
    decltype(&SetTimer) setTimer;
    decltype(&KillTimer) killTimer;
    decltype(&RegisterClassA) registerClassA;
    decltype(&UnregisterClassA) unregisterClassA;
    decltype(&CreatePopupMenu) createPopupMenu;
    decltype(&DestroyMenu) destroyMenu;
    decltype(&CreateThread) createThread;
    decltype(&CloseHandle) closeHandle;
    decltype(&LoadLibraryExA) loadLibraryExA;
    decltype(&FreeLibrary) freeLibrary;
} real;

// The pattern of the creating hooks: the original runs first, outside the lock, and its result is
// entered and returned unchanged.
HBRUSH WINAPI HookCreateSolidBrush(COLORREF colour) {
    HBRUSH b = real.createSolidBrush(colour);
    Add("gdi", b, " (brush)");
    return b;
}
HPEN WINAPI HookCreatePen(int style, int width, COLORREF colour) {
    HPEN p = real.createPen(style, width, colour);
    Add("gdi", p, " (pen)");
    return p;
}
HDC WINAPI HookCreateCompatibleDC(HDC dc) {
    HDC d = real.createCompatibleDC(dc);
    // Kept apart from "window dc" because the two are given back differently: DeleteDC for this
    // one, ReleaseDC for the other. A context released by the wrong function stays in the books.
    Add("memory dc", d);
    return d;
}
HBITMAP WINAPI HookCreateCompatibleBitmap(HDC dc, int w, int h) {
    HBITMAP b = real.createCompatibleBitmap(dc, w, h);
    Add("gdi", b, " (bitmap)");
    return b;
}
HBITMAP WINAPI HookCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                    HANDLE section, DWORD offset) {
    HBITMAP b = real.createDIBSection(dc, info, usage, bits, section, offset);
    Add("gdi", b, " (DIB section)");
    return b;
}
HFONT WINAPI HookCreateFontIndirectA(const LOGFONTA* font) {
    HFONT f = real.createFontIndirectA(font);
    Add("gdi", f, " (font)");
    return f;
}
HRGN WINAPI HookCreateRectRgn(int l, int t, int r, int b) {
    HRGN g = real.createRectRgn(l, t, r, b);
    Add("gdi", g, " (region)");
    return g;
}
// The entry goes before the real call. Once the object is freed, the system may give the same
// value to another thread, whose new entry a later Remove would erase.
BOOL WINAPI HookDeleteObject(HGDIOBJ object) {
    Remove("gdi", object);
    return real.deleteObject(object);
}
BOOL WINAPI HookDeleteDC(HDC dc) {
    Remove("memory dc", dc);
    return real.deleteDC(dc);
}
HDC WINAPI HookGetDC(HWND window) {
    HDC d = real.getDC(window);
    Add("window dc", d);
    return d;
}
HDC WINAPI HookGetWindowDC(HWND window) {
    HDC d = real.getWindowDC(window);
    Add("window dc", d);
    return d;
}
int WINAPI HookReleaseDC(HWND window, HDC dc) {
    Remove("window dc", dc);
    return real.releaseDC(window, dc);
}
HWND WINAPI HookCreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x,
                                int y, int w, int h, HWND parent, HMENU menu, HINSTANCE instance,
                                LPVOID param) {
    // Runs without the lock, since creation sends messages to the window procedure, which may call
    // other hooks. A window created in there is logged before this one.
    HWND window = real.createWindowExA(exStyle, className, title, style, x, y, w, h, parent, menu,
                                       instance, param);
    WindowCreation c;
    c.window = window;
    c.exStyle = exStyle;
    c.style = style;
    // A class may be given by atom instead of by name. Its high word is then zero and the value is
    // no pointer to text, so it must not be read as a string.
    c.className = HIWORD(className) != 0 ? className : "#atom";
    // Keeps a null title distinct from an empty one, as `title` is "" for both.
    c.titled = title != nullptr;
    c.title = title != nullptr ? title : "";
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.parent = parent;
    c.instance = instance;
    {
        // The block ends the guard before Add takes the same lock. A failed creation is logged
        // here too, with a null window, while Add passes over it.
        BooksGuard lock;
        windows.push_back(c);
    }
    Add("window", window, " (" + c.className + ")");
    return window;
}
BOOL WINAPI HookDestroyWindow(HWND window) {
    Remove("window", window);
    {
        // Its timers die with it.
        BooksGuard lock;
        // The colon ends the handle, so a longer handle that starts with the same digits doesn't
        // match. The walk begins at the first key not below the prefix and stops at the first key
        // without it.
        const std::string prefix = "timer " + Hex(window) + ":";
        for (auto it = live.lower_bound(prefix);
             it != live.end() && it->first.rfind(prefix, 0) == 0;)
            it = live.erase(it);
    }
    // The guard is gone by now: destroying sends WM_DESTROY, and a handler that kills its timer
    // comes back through HookKillTimer on this thread.
    return real.destroyWindow(window);
}
HANDLE WINAPI HookLoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int w, int h, UINT flags) {
    HANDLE image = real.loadImageA(instance, name, type, w, h, flags);
    // A resource given by number is logged as "#" and the number, so id 101 becomes "#101".
    ImageLoad load{
        HIWORD(name) != 0 ? name : "#" + std::to_string(LOWORD(name)), type, w, h, flags, image};
    {
        BooksGuard lock;
        images.push_back(load);
    }
    // A shared image belongs to the system and isn't the caller's to destroy, so it appears in the
    // log only. Others are filed by what frees them: bitmaps under "gdi" for DeleteObject, the
    // rest under "user", where DestroyIcon looks.
    if ((flags & LR_SHARED) == 0)
        Add(type == IMAGE_BITMAP ? "gdi" : "user", image, " (image " + load.name + ")");
    return image;
}
BOOL WINAPI HookDestroyIcon(HICON icon) {
    Remove("user", icon);
    return real.destroyIcon(icon);
}
UINT_PTR WINAPI HookSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC callback) {
    UINT_PTR result = real.setTimer(window, id, period, callback);
    if (result != 0) {
        {
            BooksGuard lock;
            // The returned id is recorded, not the one passed in: without a window the system
            // chooses the id itself. Starting a running timer again adds to both logs and to
            // `created`, but `live` keeps one entry.
            timers.emplace_back(window, result);
            timerStarts.push_back({window, result, period});
            ++created;
            live["timer " + TimerKey(window, result)] = "timer " + TimerKey(window, result);
        }
    }
    return result;
}
BOOL WINAPI HookKillTimer(HWND window, UINT_PTR id) {
    {
        BooksGuard lock;
        live.erase("timer " + TimerKey(window, id));
    }
    return real.killTimer(window, id);
}
ATOM WINAPI HookRegisterClassA(const WNDCLASSA* windowClass) {
    ATOM atom = real.registerClassA(windowClass);
    // A class named by atom has no text to make a key from and is left out, here and when it is
    // unregistered.
    if (atom != 0 && HIWORD(windowClass->lpszClassName) != 0) {
        BooksGuard lock;
        ++created;
        live[std::string("class ") + windowClass->lpszClassName] =
            std::string("class ") + windowClass->lpszClassName;
    }
    return atom;
}
BOOL WINAPI HookUnregisterClassA(LPCSTR name, HINSTANCE instance) {
    // Here the real call comes first: it fails while windows of the class exist, and the class
    // must then stay in the books.
    BOOL done = real.unregisterClassA(name, instance);
    if (done && HIWORD(name) != 0) {
        BooksGuard lock;
        live.erase(std::string("class ") + name);
    }
    return done;
}
HMENU WINAPI HookCreatePopupMenu() {
    HMENU menu = real.createPopupMenu();
    Add("menu", menu);
    return menu;
}
// A menu takes its submenus with it.
void ForgetMenu(HMENU menu) {
    // Must run while the menu still exists, as the submenus are found by asking it. For an invalid
    // menu the count is -1 and the loop doesn't start.
    Remove("menu", menu);
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (HMENU submenu = GetSubMenu(menu, i))
            ForgetMenu(submenu);
}
BOOL WINAPI HookDestroyMenu(HMENU menu) {
    ForgetMenu(menu);
    return real.destroyMenu(menu);
}
HANDLE WINAPI HookCreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stack,
                               LPTHREAD_START_ROUTINE start, LPVOID param, DWORD flags,
                               LPDWORD id) {
    HANDLE thread = real.createThread(security, stack, start, param, flags, id);
    if (thread != nullptr) {
        BooksGuard lock;
        ++threadsStarted;
    }
    Add("thread", thread);
    return thread;
}
BOOL WINAPI HookCloseHandle(HANDLE handle) {
    // CloseHandle serves many kinds of handle; only one entered by HookCreateThread counts as a
    // closed thread. Remove has let go of the lock when the guard below takes it.
    if (Remove("thread", handle)) {
        BooksGuard lock;
        ++threadsClosed;
    }
    return real.closeHandle(handle);
}

HMODULE WINAPI HookLoadLibraryExA(LPCSTR file, HANDLE reserved, DWORD flags) {
    HMODULE module = real.loadLibraryExA(file, reserved, flags);
    if (module != nullptr) {
        std::string name = file != nullptr ? file : "";
        // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole name stays.
        // "C:\a\b.dll" becomes "b.dll".
        name = name.substr(name.find_last_of("\\/") + 1);
        {
            BooksGuard lock;
            modulesOpened.push_back(name);
        }
        // Opened twice, a module is freed twice: one entry per opening.
        for (int n = 1;; ++n) {
            // Search and entry share one guard per turn, so two threads can't take the same
            // number. With #1 in use, a second opening becomes #2.
            BooksGuard lock;
            const std::string key = "module " + Hex(module) + "#" + std::to_string(n);
            if (live.count(key) == 0) {
                ++created;
                live[key] = "module " + Hex(module) + " (" + name + ")";
                break;
            }
        }
    }
    return module;
}
BOOL WINAPI HookFreeLibrary(HMODULE module) {
    {
        BooksGuard lock;
        const std::string prefix = "module " + Hex(module) + "#";
        // `end` stands for "not found": a module that isn't in the books is freed without being
        // counted. Keys sort as text, so #9 comes after #10, but one entry goes per call and the
        // number left is right.
        auto last = live.end();
        for (auto it = live.lower_bound(prefix);
             it != live.end() && it->first.rfind(prefix, 0) == 0; ++it)
            last = it;
        if (last != live.end()) {
            live.erase(last);
            ++modulesFreed;
        }
    }
    return real.freeLibrary(module);
}

} // namespace

ImportLedger::ImportLedger(HMODULE module) : patch_(module) {
    {
        // Emptied before the first slot is patched, since a hook may record as soon as it is in
        // place.
        BooksGuard lock;
        live.clear();
        created = 0;
        windows.clear();
        images.clear();
        timers.clear();
        timerStarts.clear();
        threadsStarted = threadsClosed = 0;
        modulesOpened.clear();
        modulesFreed = 0;
    }
    // Creating and releasing functions have to be patched as a pair. If only the first were, its
    // entries would stay in `live` after the release.
    patch_.Hook("gdi32.dll", "CreateSolidBrush", &HookCreateSolidBrush, real.createSolidBrush);
    patch_.Hook("gdi32.dll", "CreatePen", &HookCreatePen, real.createPen);
    patch_.Hook("gdi32.dll", "CreateCompatibleDC", &HookCreateCompatibleDC,
                real.createCompatibleDC);
    patch_.Hook("gdi32.dll", "CreateCompatibleBitmap", &HookCreateCompatibleBitmap,
                real.createCompatibleBitmap);
    patch_.Hook("gdi32.dll", "CreateDIBSection", &HookCreateDIBSection, real.createDIBSection);
    patch_.Hook("gdi32.dll", "CreateFontIndirectA", &HookCreateFontIndirectA,
                real.createFontIndirectA);
    patch_.Hook("gdi32.dll", "CreateRectRgn", &HookCreateRectRgn, real.createRectRgn);
    patch_.Hook("gdi32.dll", "DeleteObject", &HookDeleteObject, real.deleteObject);
    patch_.Hook("gdi32.dll", "DeleteDC", &HookDeleteDC, real.deleteDC);
    patch_.Hook("user32.dll", "GetDC", &HookGetDC, real.getDC);
    patch_.Hook("user32.dll", "GetWindowDC", &HookGetWindowDC, real.getWindowDC);
    patch_.Hook("user32.dll", "ReleaseDC", &HookReleaseDC, real.releaseDC);
    patch_.Hook("user32.dll", "CreateWindowExA", &HookCreateWindowExA, real.createWindowExA);
    patch_.Hook("user32.dll", "DestroyWindow", &HookDestroyWindow, real.destroyWindow);
    patch_.Hook("user32.dll", "LoadImageA", &HookLoadImageA, real.loadImageA);
    patch_.Hook("user32.dll", "DestroyIcon", &HookDestroyIcon, real.destroyIcon);
    patch_.Hook("user32.dll", "SetTimer", &HookSetTimer, real.setTimer);
    patch_.Hook("user32.dll", "KillTimer", &HookKillTimer, real.killTimer);
    patch_.Hook("user32.dll", "RegisterClassA", &HookRegisterClassA, real.registerClassA);
    patch_.Hook("user32.dll", "UnregisterClassA", &HookUnregisterClassA, real.unregisterClassA);
    patch_.Hook("user32.dll", "CreatePopupMenu", &HookCreatePopupMenu, real.createPopupMenu);
    patch_.Hook("user32.dll", "DestroyMenu", &HookDestroyMenu, real.destroyMenu);
    patch_.Hook("kernel32.dll", "CreateThread", &HookCreateThread, real.createThread);
    patch_.Hook("kernel32.dll", "CloseHandle", &HookCloseHandle, real.closeHandle);
    patch_.Hook("kernel32.dll", "LoadLibraryExA", &HookLoadLibraryExA, real.loadLibraryExA);
    patch_.Hook("kernel32.dll", "FreeLibrary", &HookFreeLibrary, real.freeLibrary);
}

// Descriptions come in the order of their keys, by kind and then handle text, not in the order of
// creation.
std::vector<std::string> ImportLedger::Live() const {
    BooksGuard lock;
    std::vector<std::string> out;
    for (const auto& [key, description] : live)
        out.push_back(description);
    return out;
}

// A running total that releases don't lower, so it shows that something was recorded even when
// Live is empty.
int ImportLedger::Created() const {
    BooksGuard lock;
    return created;
}

// The returned copy is made before the guard lets go, so the caller can read it while other
// threads go on recording.
std::vector<WindowCreation> ImportLedger::Windows() const {
    BooksGuard lock;
    return windows;
}

std::vector<ImageLoad> ImportLedger::Images() const {
    BooksGuard lock;
    return images;
}

std::vector<std::pair<HWND, UINT_PTR>> ImportLedger::Timers() const {
    BooksGuard lock;
    return timers;
}

std::vector<TimerStart> ImportLedger::TimerStarts() const {
    BooksGuard lock;
    return timerStarts;
}

int ImportLedger::ThreadsStarted() const {
    BooksGuard lock;
    return threadsStarted;
}

int ImportLedger::ThreadsClosed() const {
    BooksGuard lock;
    return threadsClosed;
}

std::vector<std::string> ImportLedger::ModulesOpened() const {
    BooksGuard lock;
    return modulesOpened;
}

int ImportLedger::ModulesFreed() const {
    BooksGuard lock;
    return modulesFreed;
}

} // namespace frametest
