/*
 * Puts the configuration calls through their paces on a real file in a scratch folder, checking
 * both the values read back and the exact text on disk. Most cases seed the file with Write,
 * change it through Transaction (open for writing, select a section, set, close) and then look
 * through a ReadBatch or at Text. Setters have no visible result until CloseCFGw succeeds, so a
 * batch must be opened after the transaction it checks. Later cases cover refused writes,
 * unchanged values, files that can't be replaced, and the range helper CheckInt, which needs no
 * file.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config_store_fixture.h"

namespace {

using ConfigStore = ConfigFile;

const char* kRussian = "Будильник: пора вставать! ёЁ №5";

TEST_F(ConfigStore, EveryValueKindRoundTrips) {
    ASSERT_TRUE(Transaction("Tickwell", [](tw::CfgHandle* ctx) {
        SetCFGInt("XPos", -5, ctx);
        SetCFGInt("Taskbar Priority", 2147483647, ctx);
        // SetCFGHex stores six digits without a prefix, so 0x555555 becomes 555555 and the flag 1
        // becomes 000001. GetCFGBool must accept that padded form, since the flags below are
        // written as hex and read as booleans.
        SetCFGHex("Text Color", 0x555555, ctx);
        SetCFGHex("Say24H", 1, ctx);
        SetCFGHex("Use Smart Skins Search*", 0, ctx);
        SetCFGString("Message 0", kRussian, ctx);
        SetCFGString("Alarm 0 Time (24H Format)", "07:30", ctx);
        SetCFGString("AM/PM Position", "2", ctx);
        // Outer spaces would be lost to the trimming that hand-written lines get, so the value is
        // stored inside a pair of quotes. The quotes within it are not escaped: reading must strip
        // the outer pair alone.
        SetCFGString("User Time Format", "  hh*nn \"*\"  ", ctx);
        // The fields run face, size, weight, italic, charset, flags. The extended form on the next
        // line goes on with a hex colour, a shadow switch and a hex shadow colour.
        SetCFGString("Text Font", "Arial,12,700,1,204,2", ctx);
        SetCFGString("@CalendarDateFont", "Tahoma,8,400,0,204,0,FF0000,1,808080", ctx);
        SetCFGString("Days Box", "10,20,30,40", ctx);
        SetCFGString("Month PosXY", "3,4", ctx);
    }));

    ReadBatch r(Source(), "Tickwell");
    ASSERT_TRUE(r.Opened());
    ASSERT_TRUE(r.Found());
    EXPECT_EQ(GetCFGInt("XPos", 0, r.Ctx()), -5);
    EXPECT_EQ(GetCFGInt("Taskbar Priority", 0, r.Ctx()), 2147483647);
    EXPECT_EQ(GetCFGHex("Text Color", 0, r.Ctx()), 0x555555u);
    EXPECT_NE(GetCFGBool("Say24H", 0, r.Ctx()), 0);
    // A default of -1 tells a stored 0 from a value that was not found.
    EXPECT_EQ(GetCFGBool("Use Smart Skins Search*", -1, r.Ctx()), 0);
    EXPECT_EQ(r.String("Message 0"), kRussian);
    EXPECT_EQ(r.String("Alarm 0 Time (24H Format)"), "07:30");
    EXPECT_EQ(GetCFGInt("AM/PM Position", 1, r.Ctx()), 2);
    EXPECT_EQ(r.String("User Time Format"), "  hh*nn \"*\"  ");

    tw::HostFont font{};
    font.handle = reinterpret_cast<tw::HostHandle>(0x1234); // not the getter's to touch
    GetCFGFont("Text Font", &font, r.Ctx());
    EXPECT_STREQ(font.face, "Arial");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.charset, 204);
    EXPECT_EQ(font.flags, 2);
    EXPECT_EQ(font.handle, reinterpret_cast<tw::HostHandle>(0x1234));

    tw::HostFontEx ex{};
    GetCFGFontEx("@CalendarDateFont", &ex, r.Ctx());
    EXPECT_STREQ(ex.face, "Tahoma");
    EXPECT_EQ(ex.size, 8);
    EXPECT_EQ(ex.charset, 204);
    EXPECT_EQ(ex.color, 0xFF0000u);
    EXPECT_EQ(ex.shadow, 1);
    EXPECT_EQ(ex.shadowColor, 0x808080u);

    RECT box{};
    GetCFGRect("Days Box", &box, r.Ctx());
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 40);
    POINT pos{};
    GetCFGPoint("Month PosXY", &pos, r.Ctx());
    EXPECT_EQ(pos.x, 3);
    EXPECT_EQ(pos.y, 4);

    // The file a user opens: one readable line per key, CP1251 bytes as given.
    std::string text = Text();
    // Each expected piece ends in a line break, so anything extra after the value would fail the
    // search.
    for (const char* line :
         {"[Tickwell]\r\n", "XPos=-5\r\n", "Text Color=555555\r\n", "Say24H=000001\r\n",
          "Use Smart Skins Search*=000000\r\n", "User Time Format=\"  hh*nn \"*\"  \"\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find(std::string("Message 0=") + kRussian + "\r\n"), std::string::npos);
}

TEST_F(ConfigStore, ReadsWhatAUserWrote) {
    // Hand edits are looser than what the setters write: blanks around the equals sign and commas,
    // words for booleans, and colours that start with #, 0x or $. All three colour forms must read
    // as plain hex.
    Write("; written by hand\r\n"
          "[Tickwell]\r\n"
          "Show Seconds = yes\r\n"
          "Blinking=false\r\n"
          "Background Color=#E4F4F4\r\n"
          "Border Color=0xff0000\r\n"
          "Shadow Color=$888888\r\n"
          "Days Font = Verdana , 9\r\n"
          "Week Box = 1, 2, 3, 4\r\n");
    ReadBatch r(Source(), "Tickwell");
    EXPECT_EQ(GetCFGBool("Show Seconds", 0, r.Ctx()), 1);
    EXPECT_EQ(GetCFGBool("Blinking", -1, r.Ctx()), 0);
    EXPECT_EQ(GetCFGHex("Background Color", 0, r.Ctx()), 0xE4F4F4u);
    EXPECT_EQ(GetCFGHex("Border Color", 0, r.Ctx()), 0xFF0000u);
    EXPECT_EQ(GetCFGHex("Shadow Color", 0, r.Ctx()), 0x888888u);
    tw::HostFont font{};
    GetCFGFont("Days Font", &font, r.Ctx());
    EXPECT_STREQ(font.face, "Verdana");
    EXPECT_EQ(font.size, 9);
    // The line gives just a face and a size. The struct began zeroed, so 400 is what the getter
    // fills in for a missing weight.
    EXPECT_EQ(font.weight, 400);
    RECT box{};
    GetCFGRect("Week Box", &box, r.Ctx());
    EXPECT_EQ(box.right, 3);
}

TEST_F(ConfigStore, MalformedOrMissingValuesReadAsTheDefault) {
    // One fault per line: digits followed by letters, a number too large for 32 bits, a colour
    // that is not hex, an unknown word, a font without a size, a font with charset 999, a
    // rectangle one number short, and a point made of letters.
    Write("[Tickwell]\r\n"
          "XPos=12abc\r\n"
          "YPos=99999999999\r\n"
          "Text Color=XYZ\r\n"
          "Blinking=maybe\r\n"
          "Empty=\r\n"
          "Text Font=Arial\r\n"
          "Days Font=Arial,12,700,0,999\r\n"
          "Days Box=1,2,3\r\n"
          "Month PosXY=x,y\r\n");
    ReadBatch r(Source(), "Tickwell");
    for (const char* key : {"XPos", "YPos", "Empty", "Missing"})
        EXPECT_EQ(GetCFGInt(key, 290, r.Ctx()), 290) << key;
    EXPECT_EQ(GetCFGHex("Text Color", 0x555555, r.Ctx()), 0x555555u);
    EXPECT_EQ(GetCFGBool("Blinking", -1, r.Ctx()), -1);
    EXPECT_EQ(GetCFGBool("Missing", 0, r.Ctx()), 0);
    EXPECT_EQ(r.String("Missing", "fallback"), "fallback");
    // An empty value counts as present for strings yet as malformed for integers: the same key
    // gave 290 in the loop above.
    EXPECT_EQ(r.String("Empty", "fallback"), ""); // present, and empty

    // The struct getters take no default argument, so what the caller put in the struct is the
    // default. They must parse the whole value before storing any of it: "Arial,12,700,0,999"
    // starts with a good face and size, and still Keep and 7 have to survive.
    tw::HostFont font{};
    std::strcpy(font.face, "Keep");
    font.size = 7;
    for (const char* key : {"Text Font", "Days Font", "Missing"}) {
        GetCFGFont(key, &font, r.Ctx());
        EXPECT_STREQ(font.face, "Keep") << key;
        EXPECT_EQ(font.size, 7) << key;
    }
    // "1,2,3" has three good numbers, but left must stay 5 and not become 1.
    RECT box{5, 6, 7, 8};
    GetCFGRect("Days Box", &box, r.Ctx());
    GetCFGRect("Missing", &box, r.Ctx());
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 8);
    POINT pos{9, 10};
    GetCFGPoint("Month PosXY", &pos, r.Ctx());
    EXPECT_EQ(pos.x, 9);
    EXPECT_EQ(pos.y, 10);
}

TEST_F(ConfigStore, ALongValueIsCutToTheBuffer) {
    std::string value;
    // The loop may pass 300 bytes, depending on how many the literal takes, and resize then makes
    // the length exact.
    while (value.size() < 300)
        value += "Ёлка ";
    value.resize(300);
    ASSERT_TRUE(Transaction("Tickwell", [&](tw::CfgHandle* ctx) {
        SetCFGString("Chime Wave File", value.c_str(), ctx);
    }));
    ReadBatch r(Source(), "Tickwell");
    // Eight spare bytes filled with # stand behind the 262 the getter is told about, to show a
    // write past the end.
    char buffer[262 + 8];
    std::memset(buffer, '#', sizeof buffer);
    GetCFGString("Chime Wave File", "", buffer, 262, r.Ctx());
    // A size of 262 leaves room for 261 characters and the terminator at index 261, so index 262
    // is the first that must still hold #.
    EXPECT_EQ(std::string(buffer), value.substr(0, 261));
    for (std::size_t i = 262; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '#');

    char tiny[2] = {'#', '#'};
    // With a size of 1 there is room for the terminator and nothing else.
    GetCFGString("Chime Wave File", "", tiny, 1, r.Ctx());
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_EQ(tiny[1], '#');
}

TEST_F(ConfigStore, AMissingSectionOrFileReadsTheDefaults) {
    // No file yet: a fresh configuration.
    {
        // A file that does not exist still opens for reading, as an empty configuration: the open
        // succeeds and the section lookup fails.
        ReadBatch r(Source(), "Tickwell");
        EXPECT_TRUE(r.Opened());
        EXPECT_FALSE(r.Found());
        EXPECT_EQ(GetCFGInt("XPos", 290, r.Ctx()), 290);
    }
    Write("[Tickwell]\r\n@BackgroundType=1\r\nSkin=own.png\r\n");
    ReadBatch r(Source(), "Tickwell");
    ASSERT_TRUE(r.Found());
    EXPECT_EQ(GetCFGInt("@BackgroundType", 0, r.Ctx()), 1);
    // The borrowing reads from the host's section, which this file lacks:
    // nothing of the section selected before may show through.
    EXPECT_FALSE(FindSection("TaskbarClockEx", FALSE, r.Ctx()));
    // The failed lookup cleared the selection. Had Tickwell stayed selected, this would read its 1
    // and not the default 0.
    EXPECT_EQ(GetCFGInt("@BackgroundType", 0, r.Ctx()), 0);
    EXPECT_EQ(r.String("Skin"), "");
    // A failed lookup does not spoil the batch; a later one can select a section again.
    EXPECT_TRUE(FindSection("Tickwell", FALSE, r.Ctx()));
    EXPECT_EQ(r.String("Skin"), "own.png");
}

TEST_F(ConfigStore, ARewriteKeepsCommentsOrderAndOtherSections) {
    Write("; Torvane configuration\r\n"
          "\r\n"
          "[Torvane]\r\n"
          "Wallpaper=C:\\Обои\\лес.jpg\r\n"
          "\r\n"
          "[Tickwell]\r\n"
          "; my position, keep it\r\n"
          "XPos = 100\r\n"
          "YPos=200\r\n"
          "a line the store does not understand\r\n"
          "\r\n"
          "# the host's clock\r\n"
          "[TaskbarClockEx]\r\n"
          "Skin=clock.png\r\n");
    // A changed value replaces just the text after the equals sign, so "XPos = 100" keeps its
    // blanks and becomes "XPos = 300". The new key goes right after YPos, the last key of the
    // section, and so ahead of the line the store can't parse.
    ASSERT_TRUE(Transaction("Tickwell", [](tw::CfgHandle* ctx) {
        SetCFGInt("XPos", 300, ctx);
        SetCFGInt("YPos", 400, ctx);
        SetCFGHex("Stay Visible", 1, ctx);
    }));
    // A section that is not there yet is added at the end of the file, with a blank line before
    // it.
    ASSERT_TRUE(Transaction("Fresh", [](tw::CfgHandle* ctx) { SetCFGInt("Key", 1, ctx); }));
    EXPECT_EQ(Text(), "; Torvane configuration\r\n"
                      "\r\n"
                      "[Torvane]\r\n"
                      "Wallpaper=C:\\Обои\\лес.jpg\r\n"
                      "\r\n"
                      "[Tickwell]\r\n"
                      "; my position, keep it\r\n"
                      "XPos = 300\r\n"
                      "YPos=400\r\n"
                      "Stay Visible=000001\r\n"
                      "a line the store does not understand\r\n"
                      "\r\n"
                      "# the host's clock\r\n"
                      "[TaskbarClockEx]\r\n"
                      "Skin=clock.png\r\n"
                      "\r\n"
                      "[Fresh]\r\n"
                      "Key=1\r\n");
}

TEST_F(ConfigStore, WritesOnlyThroughAWriteTransaction) {
    Write("[Tickwell]\r\nXPos=1\r\n");
    // A read batch ignores writes, and CloseCFGw on it stores nothing.
    tw::CfgHandle ctx{};
    ASSERT_TRUE(OpenCFGr(Source(), &ctx));
    // Asking for the section to be created does not turn a read batch into a writing one.
    FindSection("Tickwell", TRUE, &ctx);
    SetCFGInt("XPos", 2, &ctx);
    EXPECT_EQ(GetCFGInt("XPos", 0, &ctx), 1);
    EXPECT_FALSE(CloseCFGw(Source(), 0, &ctx));
    // Closed contexts and ones never opened are inert.
    SetCFGInt("XPos", 3, &ctx);
    EXPECT_EQ(GetCFGInt("XPos", 42, &ctx), 42);
    CloseCFGr(&ctx);
    EXPECT_FALSE(CloseCFGw(Source(), 0, &ctx));
    EXPECT_FALSE(FindSection("Tickwell", FALSE, &ctx));
    // Writing without a section selected, or with names the file can't hold.
    EXPECT_TRUE(Transaction("Missing", [](tw::CfgHandle* c) {
        // Transaction has just selected this section with TRUE, but that alone adds nothing to the
        // file's sections. The lookup with FALSE therefore fails and drops the selection, XPos=4
        // goes nowhere, and the close still succeeds with no [Missing] header written.
        FindSection("Missing", FALSE, c);
        SetCFGInt("XPos", 4, c);
    }));
    EXPECT_TRUE(Transaction("Tickwell", [](tw::CfgHandle* c) {
        // A key with an equals sign would read back as a shorter key, so it is dropped, as are
        // empty and null names. The transaction itself does not fail.
        SetCFGInt("bad=key", 5, c);
        SetCFGInt("", 5, c);
        SetCFGString(nullptr, "x", c);
        // Line breaks in a value would start new lines in the file. Each CR and each LF becomes a
        // space, which gives the two blanks on either side of [Evil] in the text below.
        SetCFGString("Injected", "a\r\n[Evil]\r\nx=1", c);
    }));
    EXPECT_EQ(Text(), "[Tickwell]\r\nXPos=1\r\nInjected=a  [Evil]  x=1\r\n");
    // A source that names no file.
    host::ConfigSource empty{};
    EXPECT_FALSE(OpenCFGw(reinterpret_cast<tw::HostValue>(&empty), &ctx));
    EXPECT_FALSE(OpenCFGr(0, &ctx));
    // After a failed open the context is inert, and reading through it gives the default.
    EXPECT_EQ(GetCFGInt("XPos", 42, &ctx), 42);
}

TEST_F(ConfigStore, ATransactionWithoutChangesLeavesNoFile) {
    // Selecting a section with TRUE is not a change: the close reports success and no file is
    // made.
    EXPECT_TRUE(Transaction("Tickwell", [](tw::CfgHandle*) {}));
    EXPECT_EQ(GetFileAttributesA(Path().c_str()), INVALID_FILE_ATTRIBUTES);
}

// The file's identity as the system keeps it: replaced files get another.
std::string FileIdentity(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool got = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // A replaced file gets a new index and one rewritten in place gets a new write time, so the
    // two together reveal either way of saving.
    return got ? std::to_string(info.nFileIndexHigh) + ":" + std::to_string(info.nFileIndexLow) +
                     ":" + std::to_string(info.ftLastWriteTime.dwLowDateTime)
               : "<none>";
}

TEST_F(ConfigStore, ValuesAlreadyStoredLeaveTheFileAsItIs) {
    Write("[Tickwell]\r\nXPos = 100\r\nStay Visible=000001\r\nName=clock\r\n");
    const std::string before = FileIdentity(Path());
    ASSERT_NE(before, "<none>");
    ASSERT_TRUE(Transaction("Tickwell", [](tw::CfgHandle* c) {
        SetCFGInt("XPos", 100, c);
        SetCFGHex("Stay Visible", 1, c);
        SetCFGString("Name", "clock", c);
    }));
    EXPECT_EQ(FileIdentity(Path()), before);
    // One value that differs writes the file, the others as they were.
    ASSERT_TRUE(Transaction("Tickwell", [](tw::CfgHandle* c) {
        SetCFGInt("XPos", 100, c);
        SetCFGString("Name", "other", c);
    }));
    EXPECT_NE(FileIdentity(Path()), before);
    EXPECT_EQ(Text(), "[Tickwell]\r\nXPos = 100\r\nStay Visible=000001\r\nName=other\r\n");
    // A file changed by someone else after the open is still written.
    tw::CfgHandle ctx{};
    ASSERT_TRUE(OpenCFGw(Source(), &ctx));
    FindSection("Tickwell", TRUE, &ctx);
    // This value equals the one read at the open, yet it must not be skipped for that: what counts
    // is the file as it stands at the close.
    SetCFGString("Name", "other", &ctx);
    Write("[Tickwell]\r\nName=edited by hand\r\n");
    ASSERT_TRUE(CloseCFGw(Source(), 0, &ctx));
    // The close applied the set key to the edited file and not to the copy from the open, so XPos
    // and Stay Visible, gone from the edit, do not come back.
    EXPECT_EQ(Text(), "[Tickwell]\r\nName=other\r\n");
}

bool LeftoverTempFiles(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((dir + "\\*.tmp").c_str(), &found);
    // No match and a missing folder both end here and count as no leftovers.
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

TEST_F(ConfigStore, AReadOnlyFileIsLeftAlone) {
    Write("[Tickwell]\r\nXPos=1\r\n");
    ASSERT_TRUE(SetFileAttributesA(Path().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Transaction("Tickwell", [](tw::CfgHandle* c) { SetCFGInt("XPos", 2, c); }));
    // Windows refuses to delete a read-only file, so the attribute has to go before the scratch
    // folder does.
    SetFileAttributesA(Path().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Text(), "[Tickwell]\r\nXPos=1\r\n");
    EXPECT_FALSE(LeftoverTempFiles(Dir().Path()));
}

TEST_F(ConfigStore, AFailedReplaceKeepsTheOldFileWhole) {
    Write("[Tickwell]\r\nXPos=1\r\n");
    // Another program holds the file open and forbids replacing it.
    HANDLE held = CreateFileA(Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle shares reading, so the transaction can open and read the file; the failure comes
    // at the close, when the new content has to take its place.
    bool closed = Transaction("Tickwell", [](tw::CfgHandle* c) { SetCFGInt("XPos", 2, c); });
    CloseHandle(held);
    EXPECT_FALSE(closed);
    EXPECT_EQ(Text(), "[Tickwell]\r\nXPos=1\r\n");
    EXPECT_FALSE(LeftoverTempFiles(Dir().Path()));
}

TEST(CheckIntTest, ReplacesOnlyValuesOutOfRange) {
    // Both ends belong to the range: 0 and 3 stay in 0..3 although the replacement is 9. In the
    // first case 7 lies outside 0..2 and becomes 1, the replacement, not the nearest limit 2.
    struct Case {
        int value, min, max, replacement, want;
    } cases[] = {
        {7, 0, 2, 1, 1}, {-1, 0, 3, 0, 0}, {0, 0, 3, 9, 0}, {3, 0, 3, 9, 3}, {44, 0, 45, 0, 44},
    };
    for (const Case& c : cases) {
        int v = c.value;
        CheckInt(&v, c.min, c.max, c.replacement);
        EXPECT_EQ(v, c.want) << c.value;
    }
    CheckInt(nullptr, 0, 1, 0);
}

} // namespace
