#pragma once
// What the clock window's tests share: a plain picture face that fits the shell's taskbar, its
// configuration in each mode, where the cursor goes, and the host log's position writes.
#include <windows.h>

#include <string>
#include <functional>
#include <utility>
#include <vector>

#include "plugin_shell.h"
#include "real_input.h"

namespace clocktest {

constexpr int kFaceWidth = 150;
constexpr int kFaceHeight = 24;
constexpr int kClockX = 300;
constexpr int kClockY = 200;
constexpr UINT_PTR kTimerTick = 1;
constexpr UINT_PTR kTimerClick = 3;
constexpr UINT_PTR kTimerGhost = 5;
constexpr UINT_PTR kTimerHover = 7;

// The face's picture in a folder of its own, and the configuration of a clock in `mode` with
// `lockMode` at (kClockX, kClockY), with more lines after.
class FaceConfig {
public:
    FaceConfig();
    std::string Text(int mode, int lockMode, const std::vector<std::string>& more = {}) const;

private:
    harness::TempDir pictures_;
    std::string face_;
};

// A clock of the face in `mode` with `lockMode` in a shell of its own.
class ClockRun : private FaceConfig, public harness::PluginRun {
public:
    ClockRun(int mode, int lockMode, const std::vector<std::string>& more = {})
        : FaceConfig(), PluginRun(Text(mode, lockMode, more)) {}
    // With the cursor parked away from it: the clock window once it stands, or null.
    HWND StartClock();
};

// The shell's desktop beneath the clock (or the calendar), counting the presses that reach it.
struct DesktopPresses {
    static inline WNDPROC original = nullptr;
    static inline int presses = 0;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_LBUTTONDOWN)
            ++presses;
        return CallWindowProcA(original, window, message, wParam, lParam);
    }
    HWND desktop;
    explicit DesktopPresses(HWND d) : desktop(d) {
        presses = 0;
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(desktop, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~DesktopPresses() {
        SetWindowLongPtrA(desktop, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
};

POINT Centre(const RECT& r);

// The cursor parked where no window of the test stands.
void ParkCursor();

// Keys go to the window in front: the shell's taskbar takes the keyboard, as some window
// always has it on a user's desktop, so this thread sees Shift.
void KeyboardToTheShell(shell::Shell* shell);

// The position writes of the host log, in order: ("XPos", "123") ...
std::vector<std::pair<std::string, std::string>> PositionWrites(const std::string& logPath);

// Runs a script of real input while this thread pumps; false if it did not finish.
bool RunInput(harness::InputScript& script, DWORD timeoutMs = 15000);

// Milliseconds until done() holds while pumping, -1 after timeoutMs.
int MsUntil(const std::function<bool()>& done, DWORD timeoutMs);

} // namespace clocktest
