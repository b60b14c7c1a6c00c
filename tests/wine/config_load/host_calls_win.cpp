/*
 * Counts and times what a plugin start asks of the host, through hooks put into the module's
 * import slots. Each hook passes its call on to the function kept in real, and adds to books only
 * while the stretch is open on the counted thread. HookOpenRead opens the stretch,
 * HookCreateWindow closes it, and Figures turns the collected ticks into milliseconds. Both
 * records are shared by the whole file, so Reset has to come before each start that is to be
 * measured.
 */
#include "host_calls.h"

#include <cstring>

#include "TorvaneSDK.h"

namespace cfgload {

namespace {

using FileExistsFn = BOOL(__stdcall*)(const char*);
using LoadImageExFn = BOOL(__stdcall*)(tw::HostPicture*);
using OpenFn = BOOL(__stdcall*)(tw::HostValue, tw::CfgHandle*);
using CloseWriteFn = BOOL(__stdcall*)(tw::HostValue, int, tw::CfgHandle*);
using CheckIntFn = void(__stdcall*)(int*, int, int, int);
using CreateWindowFn = decltype(&CreateWindowExA);

// The hooks have the host's signatures and no room for more: they reach the one live
// counter's books through these. Only the counting thread writes them.
struct Books {
    DWORD thread = 0;
    // Both false: waiting for the first opening. Only inside: counting. Only done: finished, and
    // nothing more is counted until Reset.
    bool inside = false, done = false;
    LARGE_INTEGER began{}, ended{}, writeBegan{};
    LONGLONG pictureTicks = 0, writeTicks = 0;
    int fileChecks = 0, pictureLoads = 0, writeTransactions = 0, rangeChecks = 0;
} books;

// The functions the slots pointed to before; the hooks call through these, since they have no
// other way to the host.
struct Originals {
    FileExistsFn fileExists;
    LoadImageExFn loadImageEx;
    OpenFn openRead;
    OpenFn openWrite;
    CloseWriteFn closeWrite;
    CheckIntFn checkInt;
    CreateWindowFn createWindow;
} real;

bool Counting() {
    return books.inside && GetCurrentThreadId() == books.thread;
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

BOOL __stdcall HookFileExists(const char* path) {
    if (Counting())
        ++books.fileChecks;
    return real.fileExists(path);
}

BOOL __stdcall HookLoadImageEx(tw::HostPicture* picture) {
    if (!Counting())
        return real.loadImageEx(picture);
    ++books.pictureLoads;
    // The clock is read right around the host's call, so the hook's own counting stays out of the
    // picture time.
    const LONGLONG before = Now();
    const BOOL result = real.loadImageEx(picture);
    books.pictureTicks += Now() - before;
    return result;
}

BOOL __stdcall HookOpenRead(tw::HostValue source, tw::CfgHandle* context) {
    // Only the first opening sets the start time. Checking done as well keeps openings after the
    // clock window from beginning a second stretch.
    if (!books.inside && !books.done && GetCurrentThreadId() == books.thread) {
        books.inside = true;
        QueryPerformanceCounter(&books.began);
    }
    return real.openRead(source, context);
}

BOOL __stdcall HookOpenWrite(tw::HostValue source, tw::CfgHandle* context) {
    if (Counting()) {
        ++books.writeTransactions;
        // Taken before the real opening, while the closing hook reads the clock after the real
        // close, so both calls are in the write time. There is one start time, so transactions are
        // expected to follow one another, not to nest.
        QueryPerformanceCounter(&books.writeBegan);
    }
    return real.openWrite(source, context);
}

BOOL __stdcall HookCloseWrite(tw::HostValue source, int reserved, tw::CfgHandle* context) {
    const BOOL result = real.closeWrite(source, reserved, context);
    if (Counting())
        books.writeTicks += Now() - books.writeBegan.QuadPart;
    return result;
}

void __stdcall HookCheckInt(int* value, int minValue, int maxValue, int replacement) {
    if (Counting())
        ++books.rangeChecks;
    real.checkInt(value, minValue, maxValue, replacement);
}

HWND WINAPI HookCreateWindow(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x,
                             int y, int width, int height, HWND parent, HMENU menu,
                             HINSTANCE instance, LPVOID param) {
    // A class given by name, not by atom.
    if (Counting() && HIWORD(reinterpret_cast<UINT_PTR>(className)) != 0 &&
        std::strcmp(className, "Tickwell") == 0) {
        // Taken before the window is made, so its creation is not part of the loader's time.
        QueryPerformanceCounter(&books.ended);
        books.inside = false;
        books.done = true;
    }
    return real.createWindow(exStyle, className, title, style, x, y, width, height, parent, menu,
                             instance, param);
}

// At 10,000,000 ticks a second, 25,000 ticks give 2.5 ms.
double Ms(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

} // namespace

HostCalls::HostCalls(HMODULE module) : patch_(module) {
    // The books name the counting thread before the first slot is pointed at a hook.
    Reset();
    patch_.Hook("starter.dll", "FileExists", &HookFileExists, real.fileExists);
    patch_.Hook("starter.dll", "LoadImageEx", &HookLoadImageEx, real.loadImageEx);
    patch_.Hook("starter.dll", "OpenCFGr", &HookOpenRead, real.openRead);
    patch_.Hook("starter.dll", "OpenCFGw", &HookOpenWrite, real.openWrite);
    patch_.Hook("starter.dll", "CloseCFGw", &HookCloseWrite, real.closeWrite);
    patch_.Hook("starter.dll", "CheckInt", &HookCheckInt, real.checkInt);
    patch_.Hook("user32.dll", "CreateWindowExA", &HookCreateWindow, real.createWindow);
}

void HostCalls::Reset() {
    books = Books{};
    // The caller becomes the counted thread, so Reset belongs on the thread that then starts the
    // plugin.
    books.thread = GetCurrentThreadId();
}

LoaderFigures HostCalls::Figures() const {
    LoaderFigures f;
    f.fileChecks = books.fileChecks;
    f.pictureLoads = books.pictureLoads;
    f.writeTransactions = books.writeTransactions;
    f.rangeChecks = books.rangeChecks;
    f.complete = books.done;
    // Without an end time the difference means nothing, so loaderMs stays 0; the counts and the
    // other two times still show what was gathered so far.
    if (books.done)
        f.loaderMs = Ms(books.ended.QuadPart - books.began.QuadPart);
    f.picturesMs = Ms(books.pictureTicks);
    f.writesMs = Ms(books.writeTicks);
    return f;
}

} // namespace cfgload
