// The messages a plugin sends to the host window.
#include <cstring>

#include "shell_test_support.h"

namespace {

using shelltest::LogFind;
using shelltest::OptionsIn;
using shelltest::ShellScope;

// Sends host messages straight to the shell's host window, then checks the reply, the shell's
// counters and the lines left in the host log. Each test makes its own shell in a scratch folder,
// so counters start at zero and the log holds that shell's lines. SendMessageA returns once the
// host has handled the message, so most checks follow at once; posted messages and focus changes
// are awaited with PumpUntil. The date and time request blocks in a dialog, so a timer set
// beforehand answers it from inside.
std::string NoticeText() {
    const HWND notice = FindWindowA("TorvaneNotice", nullptr);
    if (notice == nullptr || !IsWindowVisible(notice)) {
        return "(no notice)";
    }
    char text[1024] = {};
    GetWindowTextA(notice, text, sizeof text);
    return text;
}

TEST(ShellHostMessages, ModalBeginAndEndAreCounted) {
    // lastLine is compared as a whole with the newest modal line, so it also pins the depth left
    // after the last message.
    struct Case {
        std::vector<UINT> sent;
        int begins, ends;
        const char* lastLine;
    };
    // In the second case the depth goes 1, 2, 1, so the last line says depth=1. A lone end is
    // still counted, but the depth stays at 0 instead of going to -1.
    const Case cases[] = {
        {{tw::HOST_MODAL_BEGIN, tw::HOST_MODAL_END}, 1, 1, "host HOST_MODAL_END depth=0"},
        {{tw::HOST_MODAL_BEGIN, tw::HOST_MODAL_BEGIN, tw::HOST_MODAL_END},
         2,
         1,
         "host HOST_MODAL_END depth=1"},
        {{tw::HOST_MODAL_END}, 0, 1, "host HOST_MODAL_END depth=0 (no HOST_MODAL_BEGIN before it)"},
    };
    for (const Case& c : cases) {
        harness::TempDir dir;
        auto options = OptionsIn(dir);
        ShellScope shell(options);
        ASSERT_NE(shell.get(), nullptr);
        for (UINT message : c.sent) {
            EXPECT_EQ(SendMessageA(shell::HostWindow(shell), message, 0, 0), 0);
        }
        EXPECT_EQ(shell::GetCounters(shell).modalBegin, c.begins);
        EXPECT_EQ(shell::GetCounters(shell).modalEnd, c.ends);
        const auto lines = LogFind(options.logPath, "host HOST_MODAL");
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was logged.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
    }
}

TEST(ShellHostMessages, TheFullscreenQuerySeesAFullscreenWindowInFront) {
    harness::TempDir dir;
    ShellScope shell(OptionsIn(dir));
    ASSERT_NE(shell.get(), nullptr);
    const HWND host = shell::HostWindow(shell);
    EXPECT_EQ(SendMessageA(host, tw::HOST_QUERY_FULLSCREEN, 0, 0), 0);

    // A popup without a frame, exactly as large as the primary screen, so its rectangle covers the
    // screen.
    HWND film = CreateWindowExA(WS_EX_TOPMOST, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(film);
    // The change of foreground window may come after the call returns; asking the host earlier
    // could still give 0.
    ASSERT_TRUE(harness::PumpUntil([&] { return GetForegroundWindow() == film; }, 5000));
    EXPECT_EQ(SendMessageA(host, tw::HOST_QUERY_FULLSCREEN, 0, 0), 1);
    // Not full screen any more.
    SetWindowPos(film, nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window was shrunk without a change of order or focus, so its size alone turns the answer
    // back to 0.
    EXPECT_EQ(SendMessageA(host, tw::HOST_QUERY_FULLSCREEN, 0, 0), 0);
    DestroyWindow(film);
    EXPECT_EQ(shell::GetCounters(shell).fullscreenQueries, 3);
}

TEST(ShellHostMessages, OpenSettingsIsRecordedAndTellsWhereTheSettingsAre) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    // The text travels as a pointer in lParam. It has to stay alive only until SendMessageA
    // returns.
    char text[263] = "/Tickwell";
    EXPECT_EQ(SendMessageA(shell::HostWindow(shell), tw::HOST_OPEN_SETTINGS, 0,
                           reinterpret_cast<LPARAM>(text)),
              0);
    EXPECT_EQ(shell::GetCounters(shell).settingsRequests, 1);
    EXPECT_EQ(shell::GetCounters(shell).lastSettingsText, "/Tickwell");
    const std::string notice = NoticeText();
    // The notice drops the leading slash that lastSettingsText keeps: "/Tickwell" is shown as
    // «Tickwell», with the configuration file and the section to look in.
    EXPECT_NE(notice.find("«Tickwell»"), std::string::npos) << notice;
    EXPECT_NE(notice.find(dir.File("Torvane.cfg")), std::string::npos) << notice;
    EXPECT_NE(notice.find("[Tickwell]"), std::string::npos) << notice;
    // The notice never takes the focus from the plugin.
    EXPECT_NE(GetForegroundWindow(), FindWindowA("TorvaneNotice", nullptr));
    EXPECT_EQ(LogFind(options.logPath, "host HOST_OPEN_SETTINGS text=\"/Tickwell\"").size(), 1u);
    // A click sends it away.
    PostMessageA(FindWindowA("TorvaneNotice", nullptr), WM_LBUTTONUP, 0, 0);
    // The click was only posted, so messages must be pumped before the notice can handle it and
    // disappear.
    EXPECT_TRUE(
        harness::PumpUntil([] { return FindWindowA("TorvaneNotice", nullptr) == nullptr; }, 5000));
}

// The shell's date and time dialog, found and answered while the request waits for it.
struct DateTimeAnswer {
    // Static because a timer callback gets no pointer of the caller's; the test reads the results
    // here afterwards.
    static inline bool seen = false;
    static inline bool hasPickers = false;
    // Called by the message loop that runs while the dialog is open, before the test's
    // SendMessageA has returned.
    static void CALLBACK Cancel(HWND, UINT, UINT_PTR timer, DWORD) {
        HWND dialog = FindWindowA("#32770", "Дата и время");
        // Until the dialog is visible the timer is left running, so the next tick looks again.
        if (dialog == nullptr || !IsWindowVisible(dialog))
            return;
        // Stopped before the answer, so no later tick posts a second cancel.
        KillTimer(nullptr, timer);
        seen = true;
        hasPickers = FindWindowExA(dialog, nullptr, "SysDateTimePick32", nullptr) != nullptr;
        // Posted rather than sent, so this callback returns before the dialog starts to close.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
};

TEST(ShellHostMessages, DateAndTimeIsRecordedAndAsked) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const bool systemPage = GetFileAttributesA((std::string(system) + "\\timedate.cpl").c_str()) !=
                            INVALID_FILE_ATTRIBUTES;
    // Must be set before the request: SendMessageA does not return while the dialog waits for its
    // answer.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, DateTimeAnswer::Cancel);
    char scratch[263] = {};
    EXPECT_EQ(SendMessageA(shell::HostWindow(shell), tw::HOST_DATE_TIME, 0,
                           reinterpret_cast<LPARAM>(scratch)),
              0);
    // Needed when no dialog turned up and Cancel never stopped the timer; if it did, this call
    // merely fails.
    KillTimer(nullptr, timer);
    EXPECT_EQ(shell::GetCounters(shell).dateTimeRequests, 1);
    EXPECT_EQ(LogFind(options.logPath, "host HOST_DATE_TIME buffer=").size(), 1u);
    // Wine has no date and time page: the shell asks itself, and the user may cancel.
    if (!systemPage) {
        EXPECT_TRUE(DateTimeAnswer::seen);
        EXPECT_TRUE(DateTimeAnswer::hasPickers);
        EXPECT_EQ(
            LogFind(options.logPath, "host date and time dialog -> cancelled by the user").size(),
            1u);
    }
}

TEST(ShellHostMessages, AMessageTheHostDoesNotKnowIsLogged) {
    harness::TempDir dir;
    auto options = OptionsIn(dir);
    ShellScope shell(options);
    ASSERT_NE(shell.get(), nullptr);
    // An unknown message is answered with 0, and its number and both parameters are logged in
    // hexadecimal.
    EXPECT_EQ(SendMessageA(shell::HostWindow(shell), 0x7FD0, 3, 4), 0);
    EXPECT_EQ(LogFind(options.logPath,
                      "host message 0x7fd0 wParam=0x3 lParam=0x4 is not one the host knows -> 0")
                  .size(),
              1u);
}

} // namespace
