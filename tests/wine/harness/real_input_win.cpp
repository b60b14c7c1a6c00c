/*
 * Moves the mouse and presses keys as a user would, either at once or as a script on its own
 * thread. The script's building methods only append to steps_; Start launches the thread, Run
 * plays the steps in order, and done_ tells the other side that it has finished. Mouse steps go
 * out through SendInput, while Shift goes through a host program. Nothing guards steps_ or stepMs,
 * so set them before Start and leave them alone until the script is done.
 */
#include "real_input.h"

#include <string>

namespace harness {

namespace {

INPUT Mouse(DWORD flags) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

INPUT Key(WORD key, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// Absolute coordinates run 0..65535 over the screen's pixels.
void SendMove(int x, int y) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    // Half the divisor is added to round to the nearest value. On a screen 1920 wide, x = 960
    // gives (960 * 65535 + 959) / 1919 = 32785, and the last pixel, 1919, gives 65535.
    in.mi.dx = static_cast<LONG>((static_cast<long long>(x) * 65535 + (width - 1) / 2) /
                                 (width > 1 ? width - 1 : 1));
    in.mi.dy = static_cast<LONG>((static_cast<long long>(y) * 65535 + (height - 1) / 2) /
                                 (height > 1 ? height - 1 : 1));
    SendInput(1, &in, sizeof in);
}

} // namespace

bool MoveCursorTo(int x, int y) {
    SendMove(x, y);
    POINT at{};
    // The cursor may arrive a little after SendInput returns, so look for up to half a second
    // before reporting failure.
    for (int i = 0; i < 50; ++i) {
        GetCursorPos(&at);
        if (at.x == x && at.y == y)
            return true;
        Sleep(10);
    }
    return false;
}

// Wine takes the modifier keys' state from the X server with every pointer event, so a Shift
// that only Wine knows of is forgotten as soon as the cursor enters a window: Shift goes down
// on the X display itself (XTest through xdotool, a program of the host system), and Wine
// hears of it as of any key.
bool RunHostCommand(const char* commandLine) {
    // CreateProcessA wants a writable command line, so it gets a copy.
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\usr\\bin\\xdotool", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    // A program still running after 5 seconds has the exit code STILL_ACTIVE, which isn't 0, so it
    // counts as failed.
    WaitForSingleObject(process.hProcess, 5000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

void SendShift(bool down) {
    RunHostCommand(down ? "xdotool keydown shift" : "xdotool keyup shift");
    // Wine reads the key from the display; wait until it has.
    for (int i = 0; i < 100 && ((GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0) != down; ++i)
        Sleep(5);
}

InputScript::~InputScript() {
    // Destroying a running std::thread would end the program, and Run still uses this object's
    // members.
    Join();
}

InputScript& InputScript::MoveTo(int x, int y, int moves) {
    Step s{Step::Move};
    s.x = x;
    s.y = y;
    // Run divides by this number, so it must be at least 1.
    s.moves = moves < 1 ? 1 : moves;
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::Press() {
    Step s{Step::Input};
    s.input = Mouse(MOUSEEVENTF_LEFTDOWN);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::Release() {
    Step s{Step::Input};
    s.input = Mouse(MOUSEEVENTF_LEFTUP);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::RightClick() {
    // Two steps rather than one, so the pause of stepMs also falls between down and up.
    Step down{Step::Input};
    down.input = Mouse(MOUSEEVENTF_RIGHTDOWN);
    Step up{Step::Input};
    up.input = Mouse(MOUSEEVENTF_RIGHTUP);
    steps_.push_back(down);
    steps_.push_back(up);
    return *this;
}

InputScript& InputScript::ShiftDown() {
    Step s{Step::Input};
    // Only marks the step: Run recognises VK_SHIFT and calls SendShift instead of sending this
    // input.
    s.input = Key(VK_SHIFT, false);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::ShiftUp() {
    Step s{Step::Input};
    s.input = Key(VK_SHIFT, true);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::Wait(int ms) {
    Step s{Step::Wait};
    s.ms = ms;
    steps_.push_back(s);
    return *this;
}

void InputScript::Start() {
    // Cleared before the thread exists; afterwards it could wipe out the `true` of a short script.
    // To start again, Join first, since assigning over a joinable thread ends the program. The
    // steps are kept and play again.
    done_ = false;
    thread_ = std::thread([this] { Run(); });
}

void InputScript::Join() {
    if (thread_.joinable())
        thread_.join();
}

void InputScript::Run() {
    for (Step& s : steps_) {
        switch (s.kind) {
            case Step::Move: {
                POINT from{};
                // Read when the step runs, not when it is added, so the move begins wherever the
                // cursor is by then.
                GetCursorPos(&from);
                for (int i = 1; i <= s.moves; ++i) {
                    // From 100 to 140 in 4 moves gives 110, 120, 130, 140; the last move lands
                    // exactly on the target whatever the rounding before it.
                    SendMove(from.x + (s.x - from.x) * i / s.moves,
                             from.y + (s.y - from.y) * i / s.moves);
                    Sleep(stepMs / s.moves + 1);
                }
                break;
            }
            case Step::Input:
                if (s.input.type == INPUT_KEYBOARD && s.input.ki.wVk == VK_SHIFT)
                    SendShift((s.input.ki.dwFlags & KEYEVENTF_KEYUP) == 0);
                else
                    SendInput(1, &s.input, sizeof s.input);
                break;
            case Step::Wait: Sleep(s.ms); break;
        }
        Sleep(stepMs);
    }
    // Set after the last step's pause. The thread may still be on its way out, so Join is needed
    // even once Done gives true.
    done_ = true;
}

} // namespace harness
