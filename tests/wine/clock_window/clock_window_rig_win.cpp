/*
 * Writes the clock's picture and configuration, starts the clock with the cursor out of the way,
 * and gives the tests their input and timing helpers. The waits pump messages on the calling
 * thread, because the windows under test live there and would not answer a thread that simply
 * slept. Cursor and keyboard focus are shared by the whole desktop, so tests park the one and
 * claim the other explicitly.
 */
#include "clock_window_rig.h"

#include "real_input.h"

namespace clocktest {

// The folder is declared before the path in the class, so it exists when the path is made from it.
FaceConfig::FaceConfig() : face_(pictures_.File("face.bmp")) {
    harness::WritePicture(face_, kFaceWidth, kFaceHeight, RGB(40, 90, 160));
}

std::string FaceConfig::Text(int mode, int lockMode, const std::vector<std::string>& more) const {
    std::vector<std::string> lines = harness::PictureFaceLines(face_);
    lines.push_back(harness::kNoCalendar);
    lines.push_back("Clock Z-Order=" + std::to_string(mode));
    lines.push_back("Lock Mode=" + std::to_string(lockMode));
    lines.push_back("XPos=" + std::to_string(kClockX));
    lines.push_back("YPos=" + std::to_string(kClockY));
    lines.insert(lines.end(), more.begin(), more.end());
    return harness::TickwellSection(lines);
}

HWND ClockRun::StartClock() {
    // Parked before the start, or a clock in hover mode could hide at once under a cursor left
    // there by an earlier test.
    ParkCursor();
    if (!Start())
        return nullptr;
    harness::PumpFor(300);
    return Clock();
}

POINT Centre(const RECT& r) {
    // Halves are cut off: a face from 300 to 450 and 200 to 224 gives (375, 212).
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void ParkCursor() {
    harness::MoveCursorTo(20, 20);
}

void KeyboardToTheShell(shell::Shell* shell) {
    HWND taskbar = shell::TaskbarWindow(shell);
    SetForegroundWindow(taskbar);
    SetFocus(taskbar);
    harness::PumpFor(50);
}

std::vector<std::pair<std::string, std::string>> PositionWrites(const std::string& logPath) {
    std::vector<std::pair<std::string, std::string>> positions;
    for (const auto& write : harness::LoggedWrites(logPath, "Tickwell")) {
        if (write.first == "XPos" || write.first == "YPos")
            positions.push_back(write);
    }
    return positions;
}

bool RunInput(harness::InputScript& script, DWORD timeoutMs) {
    script.Start();
    const bool done = harness::PumpUntil([&] { return script.Done(); }, timeoutMs);
    // Joined after a timeout too, before the caller's script can go out of scope.
    script.Join();
    harness::PumpFor(100);
    return done;
}

int MsUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    if (!harness::PumpUntil(done, timeoutMs))
        return -1;
    // The unsigned difference stays right even when the tick count wraps round to zero during the
    // wait.
    return static_cast<int>(GetTickCount() - start);
}

} // namespace clocktest
