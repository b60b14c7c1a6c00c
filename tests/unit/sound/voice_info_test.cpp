/*
 * Checks the text of the box about a voice pack, the rule for offering it and its place on the
 * screen.
 */
#include "sound/voice_info.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ComposeVoiceInfo, ThePacksStringsOrTheirDefaults) {
    // The caption is the same in both cases, since it comes from the file name and not from the
    // pack's strings.
    const struct {
        VoicePackStrings strings;
        const char* body;
    } kCases[] = {
        {{"English", "Tickwell authors", "Recorded with espeak-ng."},
         "Language: English\r\nAuthor: Tickwell authors\r\nRecorded with espeak-ng."},
        {{}, "Language: RUSSIAN\r\nAuthor:   ---\r\n\r\nTickwell Язык Голоса."},
    };
    for (const auto& c : kCases) {
        VoiceInfoTexts texts = ComposeVoiceInfo(c.strings, 36, "russian");
        EXPECT_EQ(texts.caption, "О программе russian.talk ...");
        EXPECT_EQ(texts.body, c.body);
    }
}

TEST(OfferVoiceInfo, UntilClosedOnceOrWithShift) {
    const struct {
        bool loaded, shift;
        int language, langCache;
        bool offered;
    } kCases[] = {
        {true, false, 36, 0, true},
        {true, false, 36, 36, false},
        {true, true, 36, 36, true},
        {false, true, 36, 0, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(OfferVoiceInfo(c.loaded, c.shift, c.language, c.langCache), c.offered);
    // Closing the box gives a value to store only if it changes the cache, and nullopt means there
    // is nothing to write.
    EXPECT_EQ(LangCacheOnClose(36, 0), 36);
    EXPECT_EQ(LangCacheOnClose(36, 36), std::nullopt);
}

TEST(CentreOnScreen, HalvesWhatIsLeftTowardZero) {
    // Integer division drops the fraction: (1281 - 330) / 2 is 475. For 100 - 131 = -31 the half
    // is -15, where rounding down would give -16.
    const struct {
        int screenWidth, screenHeight, width, height;
        int x, y;
    } kCases[] = {
        {1280, 800, 330, 130, 475, 335},
        {1281, 801, 330, 131, 475, 335},
        {300, 100, 330, 131, -15, -15}, // larger than the screen
        {300, 100, 301, 101, 0, 0},     // -1 / 2 is 0
    };
    for (const auto& c : kCases) {
        const DialogOrigin origin =
            CentreOnScreen(c.screenWidth, c.screenHeight, c.width, c.height);
        EXPECT_EQ(origin.x, c.x) << c.screenWidth << " " << c.width;
        EXPECT_EQ(origin.y, c.y) << c.screenHeight << " " << c.height;
    }
}

} // namespace
} // namespace tw
