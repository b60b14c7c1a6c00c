// GetFontHandle, FreeFont and FreeFontEx: what a record's words make, and
// which fonts are ever deleted.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "st_api.h"
#include "picture_files.h"

namespace {

tw::HostFont Record(const char* face, int size, int weight = 400, int italic = 0,
                    int charset = DEFAULT_CHARSET, int flags = 0) {
    tw::HostFont font = {};
    // The record was zeroed and its last face byte is not written here, so the face stays
    // terminated however long the name is.
    std::strncpy(font.face, face, sizeof font.face - 1);
    font.size = size;
    font.weight = weight;
    font.italic = italic;
    font.charset = charset;
    font.flags = flags;
    return font;
}

// GDI gives back the LOGFONTA as it was asked for, not the face the mapper picked, so the checks
// do not depend on the installed fonts.
LOGFONTA Described(HFONT font) {
    LOGFONTA described = {};
    GetObjectA(font, sizeof described, &described);
    return described;
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

TEST(GetFontHandle, MakesTheFontTheRecordDescribes) {
    // A positive size is in points: 8 at 96 dpi gives -MulDiv(8, 96, 72) = -11. A negative size is
    // taken as the height itself. Weight 5000 is cut to 1000. Flag 1 underlines and flag 2 strikes
    // out, so 3 does both.
    const struct {
        tw::HostFont record;
        LONG height;
        LONG weight;
        bool italic, underline, strikeOut;
        BYTE charset;
    } cases[] = {
        {Record("Tahoma", 8), -MulDiv(8, ScreenDpi(), 72), 400, false, false, false,
         DEFAULT_CHARSET},
        {Record("Arial", 24, 700, 1, RUSSIAN_CHARSET, 3), -MulDiv(24, ScreenDpi(), 72), 700, true,
         true, true, RUSSIAN_CHARSET},
        {Record("Arial", -30, 0, 0, ANSI_CHARSET, 1), -30, 0, false, true, false, ANSI_CHARSET},
        {Record("Arial", 10, 5000), -MulDiv(10, ScreenDpi(), 72), 1000, false, false, false,
         DEFAULT_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record.face << " " << c.record.size);
        tw::HostFont font = c.record;
        const HFONT made = GetFontHandle(&font, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(font.handle, made);
        const LOGFONTA described = Described(made);
        EXPECT_STREQ(described.lfFaceName, c.record.face);
        EXPECT_EQ(described.lfHeight, c.height);
        EXPECT_EQ(described.lfWeight, c.weight);
        EXPECT_EQ(described.lfItalic != 0, c.italic);
        EXPECT_EQ(described.lfUnderline != 0, c.underline);
        EXPECT_EQ(described.lfStrikeOut != 0, c.strikeOut);
        EXPECT_EQ(described.lfCharSet, c.charset);
        EXPECT_EQ(described.lfQuality, ANTIALIASED_QUALITY);
        FreeFont(&font);
        EXPECT_EQ(font.handle, nullptr);
        EXPECT_FALSE(pictest::IsLiveObject(made));
    }
}

TEST(GetFontHandle, FallsBackWhenTheRecordMakesNoFont) {
    const HFONT fallback =
        CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    tw::HostFont unterminated = Record("", 10);
    // The whole field is filled with no null at the end, so reading it as a plain string would run
    // on into the words after it.
    std::memset(unterminated.face, 'A', sizeof unterminated.face);
    const tw::HostFont cases[] = {Record("Tahoma", 0), Record("", 10), unterminated,
                                  Record("Tahoma", 100000)};
    for (const tw::HostFont& c : cases) {
        tw::HostFont font = c;
        EXPECT_EQ(GetFontHandle(&font, fallback), fallback);
        EXPECT_EQ(font.handle, fallback);
        FreeFont(&font); // the fallback is the caller's: never deleted
        EXPECT_EQ(font.handle, nullptr);
        EXPECT_TRUE(pictest::IsLiveObject(fallback));
    }
    // Without a record there is nowhere to store a handle, yet the fallback still comes back.
    EXPECT_EQ(GetFontHandle(nullptr, fallback), fallback);
    FreeFont(nullptr);
    FreeFontEx(nullptr);
    DeleteObject(fallback);
}

// The plugin makes a copy of a record (its handle word included) and asks
// for a font of the copy's own.
TEST(GetFontHandle, ACopyGetsItsOwnFontAndFreeingItLeavesTheOriginals) {
    tw::HostFont original = Record("Tahoma", 8);
    const HFONT first = GetFontHandle(&original, nullptr);
    tw::HostFont copy = original;
    copy.size *= 3;
    // The copy's handle word already names the first font. That font must not be reused, as the
    // size is now 24, nor deleted, as the original still owns it.
    const HFONT second = GetFontHandle(&copy, nullptr);
    EXPECT_NE(second, first);
    FreeFont(&copy);
    EXPECT_FALSE(pictest::IsLiveObject(second));
    EXPECT_TRUE(pictest::IsLiveObject(first));

    // A byte copy that still names the first font: freeing one frees it once.
    tw::HostFont twin = original;
    FreeFont(&original);
    EXPECT_FALSE(pictest::IsLiveObject(first));
    // The twin's handle is stale by now. FreeFont must clear the word without deleting that value
    // again, as GDI may have given it to a new object.
    FreeFont(&twin);
    EXPECT_EQ(twin.handle, nullptr);
}

TEST(FreeFontEx, FreesAFontMadeForTheRecord) {
    tw::HostFontEx ex = {};
    std::strcpy(ex.face, "Tahoma");
    ex.size = 9;
    ex.color = 0x123456;
    tw::HostFont plain = {};
    // The first 52 bytes of both records are taken to have the same layout; flags is copied on its
    // own.
    std::memcpy(&plain, &ex, 52);
    plain.flags = ex.flags;
    // The font is made through plain but freed through ex, so FreeFontEx has to know it by its
    // handle and not by the record's address.
    ex.handle = GetFontHandle(&plain, nullptr);
    ASSERT_NE(ex.handle, nullptr);
    const HANDLE made = ex.handle;
    FreeFontEx(&ex);
    EXPECT_EQ(ex.handle, nullptr);
    EXPECT_FALSE(pictest::IsLiveObject(made));
    EXPECT_EQ(ex.color, 0x123456u);
}

} // namespace
