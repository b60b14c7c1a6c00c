// NotifyTip, SetForeWndFix, LayeredStyle and SetLayered on real windows.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "st_api.h"
#include "harness.h"

namespace {

// A window standing in for the tooltip control, recording what reaches it.
struct Relayed {
    // What the recorder window itself received; msg is a copy of the mouse message carried inside
    // it.
    UINT message;
    MSG msg;
};
// Global because the window procedure has no access to the fixture. It keeps its entries between
// tests, so a test that counts them clears it first.
std::vector<Relayed> g_relayed;

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TTM_RELAYEVENT:
            // lParam points to the sender's MSG, which need not outlive the send, so the structure
            // is copied at once.
            g_relayed.push_back({message, *reinterpret_cast<const MSG*>(lParam)});
            return 0;
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Registers the recorder class anew for each test and owns the windows made through Popup, so a
// test that stops at a failed ASSERT still leaves none behind.
class Windows : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TwPicturesRecorder";
        RegisterClassA(&wc);
    }
    void TearDown() override {
        // The windows go first: a class cannot be unregistered while a window of it exists.
        for (HWND w : windows_)
            DestroyWindow(w);
        UnregisterClassA("TwPicturesRecorder", GetModuleHandleA(nullptr));
    }
    HWND Popup(int x, DWORD exStyle = 0) {
        HWND w = CreateWindowExA(exStyle, "TwPicturesRecorder", "", WS_POPUP | WS_VISIBLE, x, 10,
                                 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        windows_.push_back(w);
        return w;
    }

private:
    std::vector<HWND> windows_;
};

TEST_F(Windows, NotifyTipRelaysMouseMessagesOnly) {
    HWND tip = Popup(0);
    HWND clock = Popup(60);
    g_relayed.clear();
    const UINT mouse[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN,
                          WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_NCMOUSEMOVE};
    for (UINT m : mouse)
        NotifyTip(tip, clock, m, MK_LBUTTON, MAKELPARAM(3, 4));
    // None of these may be relayed, not even the double click, though it is a mouse message. One
    // that slipped through would upset the count below.
    for (UINT m : {UINT(WM_PAINT), UINT(WM_TIMER), UINT(WM_LBUTTONDBLCLK), UINT(WM_KEYDOWN)})
        NotifyTip(tip, clock, m, 0, 0);
    // Without a tip window the result is 0, and the count below shows that nothing was recorded
    // either.
    EXPECT_EQ(NotifyTip(nullptr, clock, WM_MOUSEMOVE, 0, 0), 0);
    // Stops the test on a wrong count, so the loop never reads past the end of mouse.
    ASSERT_EQ(g_relayed.size(), std::size(mouse));
    for (size_t i = 0; i < g_relayed.size(); ++i) {
        EXPECT_EQ(g_relayed[i].msg.message, mouse[i]);
        EXPECT_EQ(g_relayed[i].msg.hwnd, clock);
        EXPECT_EQ(g_relayed[i].msg.wParam, WPARAM(MK_LBUTTON));
        EXPECT_EQ(g_relayed[i].msg.lParam, MAKELPARAM(3, 4));
    }
}

TEST_F(Windows, LayeredStyleAndSetLayered) {
    HDC screen = GetDC(nullptr);
    // Zero asks for no style; 1 and 92 both give the layered one, and so does 5 without a device
    // context.
    EXPECT_EQ(LayeredStyle(screen, 0), 0u);
    EXPECT_EQ(LayeredStyle(screen, 1), DWORD(WS_EX_LAYERED));
    EXPECT_EQ(LayeredStyle(screen, 92), DWORD(WS_EX_LAYERED));
    EXPECT_EQ(LayeredStyle(nullptr, 5), DWORD(WS_EX_LAYERED));
    ReleaseDC(nullptr, screen);

    // With or without the style already: the window ends up layered.
    for (DWORD exStyle : {DWORD(0), DWORD(WS_EX_LAYERED)}) {
        HWND w = Popup(200, exStyle);
        ASSERT_TRUE(SetLayered(w, 0, 252, LWA_ALPHA));
        EXPECT_NE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
        BYTE alpha = 0;
        DWORD flags = 0;
        COLORREF key = 0;
        // Reads the values back from the system: alpha 252 and LWA_ALPHA alone, so the colour key
        // plays no part.
        ASSERT_TRUE(GetLayeredWindowAttributes(w, &key, &alpha, &flags));
        EXPECT_EQ(alpha, 252);
        EXPECT_EQ(flags, DWORD(LWA_ALPHA));
    }
    EXPECT_FALSE(SetLayered(nullptr, 0, 10, LWA_ALPHA));
}

TEST_F(Windows, SetForeWndFixBringsTheWindowToTheFront) {
    HWND mine = Popup(300);
    HWND other = Popup(400);
    const tw::HostOsVersion os = {20, 5, 1, 2600, 2};
    // The change of foreground window may arrive late, so each check waits up to three seconds for
    // it.
    auto inFront = [](HWND window) {
        return harness::PumpUntil([&] { return GetForegroundWindow() == window; }, 3000);
    };
    // Puts the other window in front first; otherwise mine might be there already and the next
    // check would prove nothing.
    SetForegroundWindow(other);
    ASSERT_TRUE(inFront(other));
    SetForeWndFix(mine, &os);
    EXPECT_TRUE(inFront(mine));
    // The version record may be null; the window must still come to the front.
    SetForeWndFix(other, nullptr);
    EXPECT_TRUE(inFront(other));
    SetForeWndFix(nullptr, &os); // no window: the thread's active one, no crash
}

} // namespace
