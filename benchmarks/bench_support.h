// What the Windows-side benchmarks share: the thread's CPU and the wall clock,
// a plain window to draw into, a canvas that times its operations by kind, and
// a run of frames measured with the GDI objects they made and freed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "render/canvas_port.h"
#include "render/gdi_counted_win.h"

namespace bench {

inline double ThreadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return double((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

inline double WallSeconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

// A popup of the class `name`, shown without taking the focus.
inline HWND MakeWindow(const char* name, bool layered, int x, int y, int width, int height) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
    const DWORD ex = WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
    HWND window = CreateWindowExA(ex, name, nullptr, WS_POPUP, x, y, width, height, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Where a composition spends its time: every canvas operation timed by kind.
class TimingCanvas final : public tw::Canvas {
public:
    enum Kind { kPicture, kCell, kStretched, kRectangle, kTextPixels, kKinds };

    explicit TimingCanvas(tw::Canvas& inner) : inner_(inner) {}
    void DrawPicture(const tw::HostPicture& p, int x, int y) override {
        Time(kPicture, [&] { inner_.DrawPicture(p, x, y); });
    }
    void DrawPictureCell(const tw::HostPicture& p, int x, int y, int cell, int w) override {
        Time(kCell, [&] { inner_.DrawPictureCell(p, x, y, cell, w); });
    }
    void DrawStretched(const tw::HostPicture& p, int x, int y, int w, int h) override {
        Time(kStretched, [&] { inner_.DrawStretched(p, x, y, w, h); });
    }
    void Rectangle(const tw::HostRect& r, std::uint32_t fill, std::uint32_t outline) override {
        Time(kRectangle, [&] { inner_.Rectangle(r, fill, outline); });
    }
    void FillRect(const tw::HostRect& r, std::uint32_t colour) override {
        Time(kRectangle, [&] { inner_.FillRect(r, colour); });
    }
    void DrawAlphaPixels(const tw::Pixel* p, int w, int h, int x, int y) override {
        Time(kTextPixels, [&] { inner_.DrawAlphaPixels(p, w, h, x, y); });
    }
    double Seconds(Kind kind) const { return seconds_[kind]; }
    long Count(Kind kind) const { return count_[kind]; }
    // Everything but the text's pixels: pictures, cells, stretches and rectangles.
    double DrawingSeconds() const {
        return seconds_[kPicture] + seconds_[kCell] + seconds_[kStretched] + seconds_[kRectangle];
    }
    long DrawingCount() const {
        return count_[kPicture] + count_[kCell] + count_[kStretched] + count_[kRectangle];
    }
    void Print(int frames) const {
        const char* names[] = {"picture", "cell", "stretched", "rectangle", "text pixels"};
        for (int i = 0; i < kKinds; ++i) {
            if (count_[i] > 0)
                std::printf("  %-12s %5.1f calls/frame %7.1f us each\n", names[i],
                            double(count_[i]) / frames, 1e6 * seconds_[i] / double(count_[i]));
        }
    }

private:
    template <typename F>
    void Time(Kind kind, F&& f) {
        const double start = WallSeconds();
        f();
        GdiFlush();
        seconds_[kind] += WallSeconds() - start;
        ++count_[kind];
    }
    tw::Canvas& inner_;
    double seconds_[kKinds] = {};
    long count_[kKinds] = {};
};

struct Run {
    double cpu = 0;
    double wall = 0;
    std::uint64_t created = 0;
    std::uint64_t deleted = 0;
};

// `frames` calls of frame(i) (or frame()), with the CPU, the wall time and the GDI objects
// made and freed over them.
template <typename Frame>
Run Measure(int frames, tw::GdiLedger& ledger, Frame&& frame) {
    Run run;
    const std::uint64_t created = ledger.Created();
    const std::uint64_t deleted = ledger.Deleted();
    const double cpu = ThreadCpuSeconds();
    const double wall = WallSeconds();
    for (int i = 0; i < frames; ++i) {
        if constexpr (std::is_invocable_v<Frame&, int>)
            frame(i);
        else
            frame();
    }
    GdiFlush();
    run.cpu = ThreadCpuSeconds() - cpu;
    run.wall = WallSeconds() - wall;
    run.created = ledger.Created() - created;
    run.deleted = ledger.Deleted() - deleted;
    return run;
}

} // namespace bench
