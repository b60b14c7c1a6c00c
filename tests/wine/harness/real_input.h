#pragma once
// Input through the system's own path (SendInput), as a user's mouse and keyboard give it:
// the cursor moves, the left and right buttons and Shift go down and up. A script of steps runs
// on a thread of its own, so the thread under test can meanwhile sit in a modal loop (the
// system's move loop while a window is dragged, a menu) and pump its messages:
//
//     harness::InputScript drag;
//     drag.MoveTo(x, y).Press().MoveTo(x + 40, y + 30).Release();
//     drag.Start();
//     ASSERT_TRUE(harness::PumpUntil([&] { return drag.Done(); }, 10000));
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace harness {

// Moves the cursor at once through SendInput (absolute, on the whole screen); true when the
// cursor stands there afterwards.
bool MoveCursorTo(int x, int y);

// Shift goes down or up at once, on the display itself; the thread's own key state follows
// once it has pumped its messages.
void SendShift(bool down);

class InputScript {
public:
    InputScript() = default;
    ~InputScript(); // waits for a started script
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Each step waits `stepMs` after it, so the system sees the steps apart.
    InputScript& MoveTo(int x, int y, int steps = 1); // in `steps` equal moves from where it is
    InputScript& Press();                             // the left button
    InputScript& Release();
    InputScript& RightClick();
    InputScript& ShiftDown();
    InputScript& ShiftUp();
    InputScript& Wait(int ms);

    void Start();
    bool Done() const { return done_.load(); }
    void Join();

    int stepMs = 60;

private:
    struct Step {
        enum Kind { Move, Input, Wait } kind;
        int x = 0, y = 0, moves = 1;
        INPUT input{};
        int ms = 0;
    };
    void Run();

    std::vector<Step> steps_;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

} // namespace harness
