// Windows of known colours, read back from the screen.
#include "harness.h"

#include <gtest/gtest.h>

#include "common/dib_info.h"

namespace {

constexpr DWORD kWaitMs = 5000;
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);

LRESULT CALLBACK SolidProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(hwnd, &r);
            // The fill colour travels in the window's user data, so one class serves windows of
            // different colours.
            HBRUSH brush = CreateSolidBrush(COLORREF(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
            FillRect(HDC(wp), &r, brush);
            DeleteObject(brush);
            // Nonzero tells the system that the background is done.
            return 1;
        }
        // A click on a test window must not take the activation from another window.
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        default: return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// A borderless topmost window, filled with one colour, or layered and left to the caller.
struct TestWindow {
    HWND hwnd = nullptr;

    TestWindow(const RECT& r, COLORREF color, DWORD exStyle = 0) {
        // The class is registered once, when the first window is made, and shared by the later
        // ones.
        static const ATOM atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = SolidProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "HarnessSolid";
            return RegisterClassA(&wc);
        }();
        hwnd =
            CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | exStyle,
                            MAKEINTATOM(atom), "", WS_POPUP, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // In time for the first erase, because the window is created without WS_VISIBLE and stays
        // hidden until shown.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(color));
    }
    ~TestWindow() { DestroyWindow(hwnd); }
    void Show() {
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        // Paints now instead of when messages are next pumped: WM_PAINT goes straight to the
        // window procedure, whose default handling asks for the erase that fills the window.
        UpdateWindow(hwnd);
    }
};

// Clear of the screen's middle, where message boxes of other tests appear.
const RECT kBackdrop = {20, 20, 320, 220};
// Lies inside the backdrop with at least 40 pixels to spare on each side, so its surroundings are
// known to be blue.
const RECT kRedArea = {60, 60, 260, 160};

TEST(Screen, ReadsAPaintedWindowBack) {
    TestWindow backdrop(kBackdrop, kBlue);
    backdrop.Show();
    TestWindow red(kRedArea, kRed);
    red.Show();
    ASSERT_TRUE(harness::WaitForPixel(160, 110, kRed, 0, kWaitMs))
        << "the screen shows " << harness::ColorText(harness::ScreenPixel(160, 110));

    // Reaches 10 pixels past the red window on each side: 270 - 50 = 220 wide, 170 - 50 = 120
    // high.
    const RECT area = {50, 50, 270, 170};
    const harness::ScreenPixels pixels = harness::ReadScreen(area);
    ASSERT_EQ(pixels.width, 220);
    ASSERT_EQ(pixels.height, 120);
    // Right and bottom edges are exclusive: the red window ends at 260, so column 259 is still red
    // and column 260 already blue. The points sit on both sides of the edges to catch a shift by
    // one pixel.
    const struct {
        int x, y;
        COLORREF color;
    } points[] = {{60, 60, kRed},  {259, 159, kRed},  {160, 110, kRed},  {59, 60, kBlue},
                  {60, 59, kBlue}, {260, 159, kBlue}, {259, 160, kBlue}, {50, 50, kBlue}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        // At counts from the picture's own corner, so screen point 60,60 is 10,10 there.
        EXPECT_TRUE(harness::ColorNear(pixels.At(p.x - area.left, p.y - area.top), p.color));
        EXPECT_TRUE(harness::ColorNear(harness::ScreenPixel(p.x, p.y), p.color));
    }
    // Left equals right, so the area is empty and yields no pixels.
    EXPECT_EQ(harness::ReadScreen(RECT{10, 10, 10, 20}).pixels.size(), 0u);

    // The saved picture reads back the same way up, the same size.
    harness::TempDir dir;
    ASSERT_TRUE(harness::SaveBmp(pixels, dir.File("screen.bmp")));
    HBITMAP saved = HBITMAP(LoadImageA(nullptr, dir.File("screen.bmp").c_str(), IMAGE_BITMAP, 0, 0,
                                       LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(saved, nullptr);
    BITMAP info{};
    GetObjectA(saved, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 220);
    EXPECT_EQ(info.bmHeight, 120);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, saved);
    EXPECT_TRUE(harness::ColorNear(GetPixel(dc, 10, 10), kRed));
    EXPECT_TRUE(harness::ColorNear(GetPixel(dc, 9, 10), kBlue));
    EXPECT_TRUE(harness::ColorNear(GetPixel(dc, 10, 9), kBlue));
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(saved);
}

// Three columns of premultiplied BGRA: opaque green, red at half alpha, fully transparent.
bool ShowColumns(HWND hwnd, POINT at, int column, int height) {
    const SIZE size = {3 * column, height};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = host::CreateDib32(size.cx, size.cy, &bits, host::DibRows::TopDown);
    auto* px = static_cast<DWORD*>(bits);
    // Premultiplied means each colour is already scaled by its alpha: full red at alpha 128 is
    // stored as 255 * 128 / 255 = 128, or 0x80.
    const DWORD columns[] = {0xFF00FF00, 0x80800000, 0x00000000}; // 0xAARRGGBB
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            px[y * size.cx + x] = columns[x / column];
    HGDIOBJ old = SelectObject(dc, bitmap);
    POINT origin = {0, 0};
    // The constant alpha of 255 changes nothing, which leaves the blending to each pixel's own
    // alpha.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // Sets position, size and contents in one call, so the window becomes 120 by 60 here whatever
    // size it was created with, and needs no WM_PAINT.
    const bool ok = UpdateLayeredWindow(hwnd, screen, &at, const_cast<SIZE*>(&size), dc, &origin, 0,
                                        &blend, ULW_ALPHA);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return ok;
}

TEST(Screen, ShowsLayeredWindowsBlendedOverWhatIsBelow) {
    TestWindow backdrop(kBackdrop, kBlue);
    backdrop.Show();
    // Wait for the blue first, so that what lies below is known before anything is blended over
    // it.
    ASSERT_TRUE(harness::WaitForPixel(30, 30, kBlue, 0, kWaitMs));
    // The colour 0 plays no part, since ShowColumns supplies the contents.
    TestWindow layered(kRedArea, 0, WS_EX_LAYERED);
    ASSERT_TRUE(ShowColumns(layered.hwnd, POINT{60, 60}, 40, 60));
    // The window starts at x = 60, so 80 falls in the green column, 120 in the half red one (60 /
    // 40 = 1) and 160 in the transparent one (100 / 40 = 2).
    ASSERT_TRUE(harness::WaitForPixel(80, 90, kGreen, 0, kWaitMs));
    // Half-alpha red over blue: 128 + 0 red, 0 + 255 * 127 / 255 blue. Without a compositing
    // manager the premultiplied colour itself, #800000, would show.
    EXPECT_TRUE(harness::ColorNear(harness::ScreenPixel(120, 90), RGB(128, 0, 127), 2));
    // With alpha 0 the backdrop must come through unchanged.
    EXPECT_TRUE(harness::ColorNear(harness::ScreenPixel(160, 90), kBlue));
}

} // namespace
