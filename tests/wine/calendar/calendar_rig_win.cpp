#include "calendar_rig.h"

namespace caltest {

std::string CalendarConfig(int mode, const std::vector<std::string>& more) {
    std::vector<std::string> lines = {"Clock Z-Order=1",
                                      "Lock Mode=1",
                                      "XPos=" + std::to_string(kClockX),
                                      "YPos=" + std::to_string(kClockY),
                                      "Show Build-in Calendar=" + std::to_string(mode),
                                      "Calendar XPos=" + std::to_string(kCalendarX),
                                      "Calendar YPos=" + std::to_string(kCalendarY)};
    lines.insert(lines.end(), more.begin(), more.end());
    return harness::DefaultSkinConfig(lines);
}

bool CalendarRun::StartBoth() {
    clocktest::ParkCursor();
    if (!Start() || Clock() == nullptr)
        return false;
    harness::PumpFor(1300); // the first tick: the month and the date tooltip
    return true;
}

HWND CalendarRun::Calendar() const {
    const std::vector<HWND> windows = Windows("TickwellCal");
    return windows.empty() ? nullptr : windows.front();
}

RECT CalendarRun::CalendarRect() const {
    RECT r = {};
    if (HWND calendar = Calendar())
        GetWindowRect(calendar, &r);
    return r;
}

bool Visible(HWND window) {
    return window != nullptr && IsWindowVisible(window) != FALSE;
}

harness::ScreenPixels WindowPixels(HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return harness::ReadScreen(r);
}

harness::ScreenPixels SettledPixels(HWND window) {
    harness::ScreenPixels last = WindowPixels(window);
    for (int i = 0; i < 30; ++i) {
        harness::PumpFor(100);
        harness::ScreenPixels now = WindowPixels(window);
        if (now.pixels == last.pixels)
            return now;
        last = std::move(now);
    }
    return last;
}

std::vector<std::pair<std::string, std::string>> CalendarPositionWrites(const std::string& log) {
    std::vector<std::pair<std::string, std::string>> positions;
    for (const auto& write : harness::LoggedWrites(log, "Tickwell")) {
        if (write.first == "Calendar XPos" || write.first == "Calendar YPos")
            positions.push_back(write);
    }
    return positions;
}

void SendWheel(int delta) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &input, sizeof input);
}

} // namespace caltest
