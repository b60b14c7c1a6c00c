#pragma once
// Helpers for the end-to-end tests that run under Wine: waiting while messages are pumped,
// finding, reading and answering dialogs, reading the screen back, the sound captures of the
// ALSA file sink, and scratch files. Everything is in namespace harness; texts are CP1251, as
// every narrow literal of ours is. Beware of test names that are Win32 macros too:
// TEST(Box, MessageBox) is reported as "Box.MessageBoxA".
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace harness {

// ---- Waiting --------------------------------------------------------------------------------

// Pumps this thread's messages (timers, posted and sent messages) until done() holds (true) or
// timeoutMs pass (false). done() is checked first, then after each burst of messages and at
// least every 10 ms. A WM_QUIT met on the way is posted again before returning.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Pumps this thread's messages for ms milliseconds.
void PumpFor(DWORD ms);

// Counts the WM_TIMER messages of one timer of a window as this thread takes them from its
// queue, so a test waits for ticks that ran rather than for the time they take:
//
//     harness::TimerCount ticks(run.Clock(), 1);
//     ASSERT_TRUE(harness::PumpUntil([&] { return ticks.Count() >= 2; }, 5000));
class TimerCount {
public:
    TimerCount(HWND window, UINT_PTR id);
    ~TimerCount();
    TimerCount(const TimerCount&) = delete;
    TimerCount& operator=(const TimerCount&) = delete;
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM removed, LPARAM message);
    HWND window_;
    UINT_PTR id_;
    int count_ = 0;
    TimerCount* outer_ = nullptr; // the one made before on this thread, still counting
};

// Pumps until `count` more ticks of that timer have run; false after timeoutMs.
bool PumpTicks(HWND window, UINT_PTR id, int count, DWORD timeoutMs);

// ---- Dialogs and message boxes --------------------------------------------------------------

// One child window of a dialog as the user would see it.
struct Control {
    HWND hwnd = nullptr;
    int id = 0;
    std::string className; // "Button", "Static", "Edit", "ComboBox", "ListBox", ...
    std::string text;      // as the control holds it, '&' included
    DWORD style = 0, exStyle = 0;
    bool visible = false, enabled = false;
    int check = BST_UNCHECKED;      // check boxes and radio buttons
    std::vector<std::string> items; // combo and list boxes
    int selected = -1;              // combo and list boxes
    HICON icon = nullptr;           // icon statics

    bool IsButton() const;     // any "Button": push, check, radio, group box
    bool IsPushButton() const; // BS_PUSHBUTTON or BS_DEFPUSHBUTTON
};

// A dialog (or any window) read at one moment. What Wine's message boxes hold, with our
// LANG=ru_RU.UTF-8: the text is a Static with id 0xFFFF, the icon a Static with id 1088, the
// buttons read "ОК" (Cyrillic letters), "Отмена", "&Да", "&Нет"; MB_TOPMOST does not make the
// box topmost under Wine 8, MB_SYSTEMMODAL does.
struct DialogSeen {
    HWND hwnd = nullptr; // may be gone by the time a test looks at the record
    std::string className;
    std::string caption;
    std::vector<std::string> texts; // visible non-empty static texts, in the dialog's order
    std::vector<Control> controls;  // every direct child, in the dialog's order
    DWORD style = 0, exStyle = 0;
    HWND owner = nullptr;
    DWORD threadId = 0; // the thread that runs the dialog
    RECT rect{};        // screen coordinates
    int defaultId = 0;  // the push button drawn as default, else DM_GETDEFID; 0 if none
    UINT icon = 0;      // MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK,
                        // MB_USERICON for any other icon, 0 without one
    int answer = 0;     // what a DialogWatcher's reply did (see Reply)

    bool Topmost() const { return (exStyle & WS_EX_TOPMOST) != 0; }
    std::vector<std::string> Buttons() const; // texts of the visible push buttons
    const Control* Find(int id) const;
    const Control* FindText(std::string_view text) const; // '&' ignored on both sides
};

// Reads a window and its children. Works from any thread of this process; a window whose
// thread does not answer within a second reads with empty texts.
DialogSeen ReadDialog(HWND dialog);

// Visible top-level windows of this process of this class ("" for any), topmost first.
std::vector<HWND> TopWindows(std::string_view className);

// The popup menu this process shows now (a visible "#32768" window that answers MN_GETHMENU),
// and in `menu` the menu it shows; null when none. Another program's menu is never taken for
// ours: its menu handle means nothing in this process.
HWND ShownMenu(HMENU* menu = nullptr);

// Waits, pumping this thread's messages, for a visible dialog ("#32770") of this process with
// this caption ("" for any) and reads it. For dialogs that do not block the test: modeless
// ones, or modal ones run on another thread. Modal ones on this thread need a DialogWatcher.
std::optional<DialogSeen> FindDialog(DWORD timeoutMs, std::string_view caption = {});

// Clicks a visible, enabled button of a dialog (BM_CLICK, posted, so from any thread): a push
// button notifies the dialog, a check box toggles. False when there is no such button.
bool PressButton(HWND dialog, int id);
bool PressButtonText(HWND dialog, std::string_view text); // '&' ignored
// What the Esc key does: WM_COMMAND IDCANCEL. Wine closes every message box on it, even one
// without a Cancel button, and MessageBoxA then returns IDCANCEL.
bool PressEscape(HWND dialog);

// Waits, pumping this thread's messages, until the window is destroyed.
bool WaitClosed(HWND window, DWORD timeoutMs);

// How a DialogWatcher answers one dialog. It runs on the watcher thread, may change the
// dialog first (SetDlgItemTextA, BM_SETCHECK...), and returns the id it pressed, kLeftOpen, or
// 0 when it found nothing to press: the watcher then says so on stderr and presses Esc, so a
// wrong reply (say "OK" in Latin letters) fails the test instead of hanging it.
using Reply = std::function<int(const DialogSeen&)>;
constexpr int kLeftOpen = -1;
Reply Press(int id);               // that button
Reply PressText(std::string text); // the button with this text, '&' ignored
Reply Escape();                    // IDCANCEL, as the Esc key
Reply LeaveOpen();                 // record only, answer kLeftOpen

// Answers the dialogs the code under test shows. A modal message box blocks the thread that
// shows it, so it is found and answered from the watcher's own thread: every new visible
// dialog of this process is read once it is shown, answered with the next reply in order
// (those beyond the list get `otherwise`, so a stray box never hangs a test) and recorded.
// Dialogs already open when the watcher starts are left alone.
//
//     harness::DialogWatcher watcher({harness::Press(IDYES)});
//     SendMessageA(clock, WM_COMMAND, ID_DELETE, 0);  // shows a message box, answered
//     auto seen = watcher.WaitFor(1, 5000);
//     ASSERT_EQ(seen.size(), 1u);
//     EXPECT_EQ(seen[0].caption, "Tickwell");
class DialogWatcher {
public:
    explicit DialogWatcher(std::vector<Reply> replies = {}, Reply otherwise = Escape());
    ~DialogWatcher(); // stops watching; dialogs still open stay open
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

    // Pumps this thread's messages until `count` dialogs were answered and recorded, or the
    // time-out; returns all records so far. Call it before looking at the records even when
    // the dialog has already closed: the watcher records a dialog after answering it.
    std::vector<DialogSeen> WaitFor(size_t count, DWORD timeoutMs);
    std::vector<DialogSeen> Seen() const; // the records so far, in the order they appeared

    struct State; // dialogs_win.cpp's

private:
    std::shared_ptr<State> state_;
    std::thread thread_;
};

// ---- Screen ---------------------------------------------------------------------------------
// What X shows, read through the screen DC: with the compositing manager of the test display
// that includes layered windows blended with what is under them (half-transparent red over
// blue reads #80007F here, as `import -window root` does; without the manager it would read
// #800000). Colours are COLORREF (RGB(r, g, b)). Screen tests take the SCREEN flag of
// tw_wine_test, keep clear of the screen's middle where other tests' message boxes appear, and
// wait for a window to reach the screen (WaitForPixel) before reading it.

struct ScreenPixels {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels; // rows top to bottom

    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

ScreenPixels ReadScreen(const RECT& area); // screen coordinates; At(0, 0) is area's top left
COLORREF ScreenPixel(int x, int y);

// Each channel within `tolerance`; the failure message shows both colours as #RRGGBB.
::testing::AssertionResult ColorNear(COLORREF actual, COLORREF expected, int tolerance = 0);
std::string ColorText(COLORREF color); // "#RRGGBB"

// Pumps this thread's messages until the screen shows `expected` at (x, y).
bool WaitForPixel(int x, int y, COLORREF expected, int tolerance, DWORD timeoutMs);

// Writes pixels to a 24-bit BMP file, to look at when a screen test fails.
bool SaveBmp(const ScreenPixels& pixels, const std::string& path);

// ---- Sound captures -------------------------------------------------------------------------
// The run scripts route ALSA's default device into raw files in the folder $TW_SOUND_DIR, one
// file per opening of the device, named capture_RATE_CHANNELS_BITS_FORMAT.raw, then .raw.0001,
// .raw.0002... for later openings in the same format. They hold exactly the samples played
// (1 s of 11025 Hz mono 16-bit PCM is 22050 bytes). The folder is shared by every test process
// of a run: tests that play sound take the SOUND flag of tw_wine_test.

struct Capture {
    std::string name; // file name
    std::string path; // Windows path
    uint64_t bytes = 0;
    int rate = 0, channels = 0, bits = 0; // from the name; 0 when it does not say
    std::string format;                   // ALSA's sample format, e.g. "S16_LE"

    double Seconds() const; // how long the capture plays at its rate
};

std::string SoundDir();              // Windows path of $TW_SOUND_DIR, "" when it is not set
std::vector<Capture> ListCaptures(); // in the order the device was opened
void ClearCaptures();                // deletes every capture
std::vector<uint8_t> ReadCapture(const Capture& capture);

// The 16-bit samples of these bytes without the zero ones. When the machine is busy, Wine fills
// an underrun of the sound device with silence, so a capture may hold zeros that were never
// played; every other sample is there, in order.
std::vector<int16_t> SoundingSamples(const void* bytes, size_t size);

// The capture holds exactly these 16-bit samples (as bytes), but for inserted silence.
testing::AssertionResult CaptureHolds(const Capture& capture, const std::string& samples);

// Pumps this thread's messages until there are at least `count` captures and none has changed
// for quietMs; false on time-out. Playback runs about four times faster than real time.
bool WaitCapturesSettled(size_t count, DWORD timeoutMs, DWORD quietMs = 300);

// ---- Files ----------------------------------------------------------------------------------

// A new, empty folder under %TEMP%, removed with all it holds when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const; // Path() + "\\" + name

private:
    std::string path_;
};

// Writes the bytes as given (CP1251 for our literals) over any old file.
bool WriteFileBytes(const std::string& path, std::string_view bytes);
// The same with Windows line ends: each "\n" not already after "\r" becomes "\r\n".
bool WriteTextFile(const std::string& path, std::string_view text);
std::optional<std::string> ReadFileBytes(const std::string& path);
// Removes a file or a folder with all it holds; true when nothing is left.
bool RemoveTree(const std::string& path);

} // namespace harness
