// The voice pack information dialog of the real plugin: the pack's texts and icon, or their
// defaults, where the dialog stands, and the "LangCache" its "&OK" writes when clicked with
// the mouse.
#include "import_ledger.h"
#include "plugin_shell.h"
#include "real_input.h"
#include "resources/dialog_ids.h"
#include "voice_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace voicetest {
namespace {

constexpr DWORD kWaitMs = 30000;

// LoadStringA returns the number of characters copied, so an id the pack lacks gives 0 and becomes
// an empty string. The buffer holds 261 characters and the terminator; a longer text is cut there.
std::string PackText(HMODULE pack, UINT id) {
    char text[262] = {};
    return LoadStringA(pack, id, text, sizeof text) > 0 ? text : "";
}

// The icon's colour pixels, top row first; empty when it has none.
std::vector<std::uint32_t> IconPixels(HICON icon) {
    // GetIconInfo hands out new copies of both bitmaps, which the caller must delete. That is why
    // a failed pixel read below clears the vector and carries on to the clean-up instead of
    // returning.
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return {};
    std::vector<std::uint32_t> pixels;
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap) != 0) {
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = bitmap.bmWidth;
        // A negative height asks for top-down rows; a positive one would deliver the bottom row
        // first.
        header.bmiHeader.biHeight = -bitmap.bmHeight;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        header.bmiHeader.biCompression = BI_RGB;
        // At 32 bits a pixel, rows need no padding, so width times height elements is exactly what
        // GetDIBits fills: a 32 by 32 icon takes 1024.
        pixels.resize(size_t(bitmap.bmWidth) * size_t(bitmap.bmHeight));
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &header,
                      DIB_RGB_COLORS) != bitmap.bmHeight)
            pixels.clear();
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return pixels;
}

// Clicks the middle of a window with the mouse, as a user does.
void ClickOn(HWND window) {
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    RECT r{};
    ASSERT_TRUE(GetWindowRect(window, &r));
    harness::InputScript click;
    click.MoveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2).Press().Release();
    click.Start();
    ASSERT_TRUE(harness::PumpUntil([&] { return click.Done(); }, kWaitMs));
}

// A missing section and a missing key both read as "(none)", which can't be mistaken for a stored
// "0" or a language number.
std::string StoredKey(const std::string& configPath, const std::string& key) {
    std::optional<harness::Section> section = harness::ReadSection(configPath, "Tickwell");
    return section && section->count(key) ? section->at(key) : "(none)";
}

TEST(VoiceInfo, ShowsThePacksTextsAndIconAndItsOkRemembersTheLanguage) {
    const struct {
        const char* what;
        int language;
        const char* pack;
        const char* lower; // the language list's entry, which may read in capitals
        bool ownTexts;     // else the defaults and the question mark
    } kCases[] = {
        {"the English pack", 13, "Plugins\\ENGLISH.Talk", "english", true},
        {"a pack without texts or icon", 45, "Plugins\\ukrainian.Talk", "ukrainian", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string packFile = BinFile(c.pack);
        HMODULE pack = LoadLibraryExA(packFile.c_str(), nullptr, kPackOpenFlags);
        ASSERT_NE(pack, nullptr);
        std::string body = "Language: UKRAINIAN\r\nAuthor:   ---\r\n\r\nTickwell Язык Голоса.";
        // The default icon is a shared system one, so unlike the pack's flag below it must not be
        // destroyed.
        std::vector<std::uint32_t> icon = IconPixels(LoadIconA(nullptr, IDI_QUESTION));
        if (c.ownTexts) {
            body = "Language: " + PackText(pack, 1) + "\r\nAuthor: " + PackText(pack, 2) + "\r\n" +
                   PackText(pack, 3);
            // Loaded without LR_SHARED, the icon belongs to the test, which destroys it once its
            // pixels are copied.
            HICON flag =
                static_cast<HICON>(LoadImageA(pack, "FLAG", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
            icon = IconPixels(flag);
            DestroyIcon(flag);
            // If the flag looked like the question mark, the later comparison could not tell the
            // pack's icon from the default.
            EXPECT_NE(icon, IconPixels(LoadIconA(nullptr, IDI_QUESTION)));
        }
        FreeLibrary(pack);
        // IconPixels also returns an empty vector on failure, so an empty expectation would match
        // a dialog whose icon could not be read.
        ASSERT_FALSE(icon.empty());

        HMODULE plugin = LoadLibraryA(harness::TickwellPath().c_str());
        ASSERT_NE(plugin, nullptr);
        {
            // Declared before the run, the ledger is destroyed after it, and both go before the
            // plugin is freed below the block.
            frametest::ImportLedger ledger(plugin);
            const std::string language = std::to_string(c.language);
            // LangCache starts at 0, which is neither 13 nor 45, so the write made by the click
            // shows in either case.
            harness::PluginRun run(
                harness::TickwellSection({harness::kNoCalendar, "Voice Language=" + language,
                                          "LangCache=0", "Say Time=0", "Play Chimes=0"}),
                {}, {harness::LeaveOpen()});
            ASSERT_TRUE(run.Start());
            PostMessageA(run.Clock(), WM_COMMAND, kVoiceInfoCommand, 0);
            const std::vector<harness::DialogSeen> seen = run.boxes.WaitFor(1, kWaitMs);
            ASSERT_EQ(seen.size(), 1u);
            const harness::DialogSeen d = harness::ReadDialog(seen[0].hwnd);

            std::string upper = c.lower;
            // The shift holds for a to z only, which is all the case names contain: 'e' becomes
            // 'E'.
            for (char& letter : upper)
                letter = char(letter - 'a' + 'A');
            EXPECT_TRUE(d.caption == "О программе " + std::string(c.lower) + ".talk ..." ||
                        d.caption == "О программе " + upper + ".talk ...")
                << d.caption;
            const harness::Control* text = d.Find(IDC_DIALOG_TEXT);
            const harness::Control* ok = d.Find(IDC_DIALOG_OK);
            const harness::Control* shown = d.Find(IDC_DIALOG_ICON);
            ASSERT_TRUE(text && ok && shown);
            EXPECT_EQ(text->text, body);
            EXPECT_EQ(ok->text, "&OK");
            EXPECT_EQ(IconPixels(shown->icon), icon);
            EXPECT_EQ(d.owner, run.Clock());
            EXPECT_TRUE(d.Topmost());
            // Centred on the whole screen, not the work area: a 300 wide dialog on a 1024 wide
            // screen has its left edge at 362.
            EXPECT_EQ(d.rect.left,
                      (GetSystemMetrics(SM_CXSCREEN) - (d.rect.right - d.rect.left)) / 2);
            EXPECT_EQ(d.rect.top,
                      (GetSystemMetrics(SM_CYSCREEN) - (d.rect.bottom - d.rect.top)) / 2);
            // Opening the dialog must store nothing, so the change seen after the click comes from
            // the button.
            EXPECT_EQ(StoredKey(run.configPath, "LangCache"), "0");

            ClickOn(ok->hwnd);
            ASSERT_TRUE(harness::WaitClosed(d.hwnd, kWaitMs));
            // Polled, because the window may be gone before the new value can be read from the
            // file.
            EXPECT_TRUE(harness::PumpUntil(
                [&] { return StoredKey(run.configPath, "LangCache") == language; }, kWaitMs));
            // Its thread has ended and told the clock: the dialog opens again.
            PostMessageA(run.Clock(), WM_COMMAND, kVoiceInfoCommand, 0);
            // The count includes the first dialog, so two means that one more has opened.
            EXPECT_EQ(run.boxes.WaitFor(2, kWaitMs).size(), 2u);
            run.Stop();

            // Written once: the stop closed the second dialog of the language already kept.
            int writes = 0;
            for (const auto& [key, value] : harness::LoggedWrites(run.logPath, "Tickwell"))
                writes += key == "LangCache";
            EXPECT_EQ(writes, 1);
            // Read after the stop but with the plugin still loaded, so what the run itself should
            // release is already gone.
            EXPECT_EQ(ledger.Live(), std::vector<std::string>{});
            EXPECT_EQ(ledger.ThreadsStarted(), ledger.ThreadsClosed());
        }
        FreeLibrary(plugin);
    }
}

} // namespace
} // namespace voicetest
