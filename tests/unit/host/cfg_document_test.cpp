/*
 * Checks that an INI-style text survives being parsed, queried, edited and written back.
 * ParseDocument splits the text into classified lines, FindValue and FindHeader look names up in
 * them, SetValue changes or inserts a line, and SerialiseDocument joins them again. Most checks
 * compare exact text, because the user's comments, order and spacing have to outlive an edit.
 */
#include "cfg_document.h"

#include <gtest/gtest.h>

#include <string>

namespace cfg {
namespace {

// An absent key comes back as a marker text, so a test can tell it from a key stored with an empty
// value.
std::string Get(const Document& doc, const char* section, const char* key) {
    auto v = FindValue(doc, section, key);
    return v ? std::string(*v) : std::string("<missing>");
}

TEST(CfgDocument, ClassifiesLines) {
    struct Case {
        const char* line;
        LineKind kind;
        const char* name;
    } cases[] = {
        {"", LineKind::Blank, ""},
        {" \t ", LineKind::Blank, ""},
        {"; a comment = not a key", LineKind::Comment, ""},
        {"  # also a comment", LineKind::Comment, ""},
        {"[Tickwell]", LineKind::Header, "Tickwell"},
        {" [ TaskbarClockEx ] ", LineKind::Header, "TaskbarClockEx"},
        {"[a]b]", LineKind::Header, "a]b"},
        {"[unclosed", LineKind::Other, ""},
        {"[x=1", LineKind::Other, ""},
        {"=value without key", LineKind::Other, ""},
        {"just words", LineKind::Other, ""},
        {"XPos=290", LineKind::Entry, "XPos"},
        {"  Say Time  =  3", LineKind::Entry, "Say Time"},
        {"Use Smart Skins Search*=1", LineKind::Entry, "Use Smart Skins Search*"},
        {"AM/PM Position=1", LineKind::Entry, "AM/PM Position"},
        {"@CalendarDateFont=Arial,8", LineKind::Entry, "@CalendarDateFont"},
    };
    for (const Case& c : cases) {
        Document doc = ParseDocument(c.line);
        // Empty text has no lines at all, while a text of blanks is one Blank line, so the kind
        // and name in the first row are not compared.
        ASSERT_EQ(doc.lines.size(), *c.line ? 1u : 0u) << c.line;
        if (doc.lines.empty())
            continue;
        EXPECT_EQ(doc.lines[0].kind, c.kind) << c.line;
        EXPECT_EQ(doc.lines[0].name, c.name) << c.line;
    }
}

TEST(CfgDocument, ReadsValuesOfTheFirstSectionAndKey) {
    Document doc = ParseDocument("XPos=1\r\n"
                                 "[Tickwell]\r\n"
                                 "XPos = 290 \r\n"
                                 "Message 0=  \"  padded  \"\r\n"
                                 "Path=C:\\Skins\\a;b#c=d.png\r\n"
                                 "XPos=999\r\n"
                                 "[Other]\r\n"
                                 "YPos=5\r\n"
                                 "[Tickwell]\r\n"
                                 "YPos=7\r\n");
    EXPECT_EQ(Get(doc, "Tickwell", "XPos"), "290");
    EXPECT_EQ(Get(doc, " Tickwell ", " XPos "), "290");
    // Blanks outside the quotes are dropped, then one pair of quotes, and the blanks inside
    // survive. Quoting is how a value keeps its outer blanks.
    EXPECT_EQ(Get(doc, "Tickwell", "Message 0"), "  padded  ");
    // The line splits at its first equals sign only, and neither ; nor # starts a comment inside a
    // value.
    EXPECT_EQ(Get(doc, "Tickwell", "Path"), "C:\\Skins\\a;b#c=d.png");
    EXPECT_EQ(Get(doc, "Tickwell", "YPos"), "<missing>"); // the repeated section is not read
    EXPECT_EQ(Get(doc, "Other", "YPos"), "5");
    EXPECT_EQ(Get(doc, "Other", "XPos"), "<missing>");
    EXPECT_EQ(Get(doc, "tickwell", "XPos"), "<missing>");
    EXPECT_EQ(Get(doc, "Missing", "XPos"), "<missing>");
}

TEST(CfgDocument, RewritesUnchangedTextByteForByte) {
    const char* files[] = {
        "; user's notes\r\n\r\n[Tickwell]\r\nXPos = 290\r\n  odd line\r\n[B]\r\n",
        "[Tickwell]\nXPos=1\n\n# unix file\n",
        "\xEF\xBB\xBF[Tickwell]\r\nXPos=1\r\n",
        "",
    };
    for (const char* text : files)
        EXPECT_EQ(SerialiseDocument(ParseDocument(text)), text);
    // Mixed or missing line ends become the file's first style.
    EXPECT_EQ(SerialiseDocument(ParseDocument("[A]\nx=1\r\ny=2\rz=3")), "[A]\nx=1\ny=2\nz=3\n");
    // With no line end to copy, the writer falls back to CRLF, and the last line gains an end it
    // did not have.
    EXPECT_EQ(SerialiseDocument(ParseDocument("[A]")), "[A]\r\n");
    EXPECT_TRUE(ParseDocument("\xEF\xBB\xBF[A]\r\nk=v\r\n").utf8Bom);
    // The byte order mark is taken off before the first line is classified; left on, that line
    // would not begin with [ and there would be no section A.
    EXPECT_EQ(Get(ParseDocument("\xEF\xBB\xBF[A]\r\nk=v\r\n"), "A", "k"), "v");
}

TEST(CfgDocument, SetKeepsCommentsOrderAndSpelling) {
    Document doc = ParseDocument("; top comment\r\n"
                                 "[Tickwell]\r\n"
                                 "XPos = 290\r\n"
                                 "; between keys\r\n"
                                 "YPos=230\r\n"
                                 "\r\n"
                                 "; about the host's clock\r\n"
                                 "[TaskbarClockEx]\r\n"
                                 "Skin=a.png\r\n");
    ASSERT_TRUE(SetValue(doc, "Tickwell", "XPos", "10"));
    // A new key goes after the section's last entry, not at its very end, so the blank line and
    // the comment stay with the header below them.
    ASSERT_TRUE(SetValue(doc, "Tickwell", "Lock Mode", "2"));
    ASSERT_TRUE(SetValue(doc, "New Section", "Key", "v"));
    ASSERT_TRUE(SetValue(doc, "TaskbarClockEx", "Skin", "b.png"));
    EXPECT_EQ(SerialiseDocument(doc), "; top comment\r\n"
                                      "[Tickwell]\r\n"
                                      "XPos = 10\r\n"
                                      "; between keys\r\n"
                                      "YPos=230\r\n"
                                      "Lock Mode=2\r\n"
                                      "\r\n"
                                      "; about the host's clock\r\n"
                                      "[TaskbarClockEx]\r\n"
                                      "Skin=b.png\r\n"
                                      "\r\n"
                                      "[New Section]\r\n"
                                      "Key=v\r\n");
}

TEST(CfgDocument, SetIntoAnEmptySectionOrDocument) {
    Document doc = ParseDocument("[A]\n; only a comment\n");
    // With no entry to follow, the key goes straight below the header, ahead of the comment, and
    // takes the file's LF.
    ASSERT_TRUE(SetValue(doc, "A", "k", "1"));
    EXPECT_EQ(SerialiseDocument(doc), "[A]\nk=1\n; only a comment\n");

    Document empty;
    ASSERT_TRUE(SetValue(empty, "Tickwell", "XPos", "1"));
    EXPECT_EQ(SerialiseDocument(empty), "[Tickwell]\r\nXPos=1\r\n");
}

TEST(CfgDocument, RefusesNamesTheFileCannotHold) {
    // Such names would not read back as given: k=v would split into key k, ;k and #k would turn
    // into comments, and a line break would start a new line.
    struct Case {
        const char* section;
        const char* key;
    } refused[] = {
        {"", "k"},    {"  ", "k"},   {"A\r\nB", "k"}, {"A", ""},   {"A", "  "},
        {"A", "k=v"}, {"A", "k\nv"}, {"A", "[k"},     {"A", ";k"}, {"A", "#k"},
    };
    for (const Case& c : refused) {
        Document doc = ParseDocument("[A]\r\nk=1\r\n");
        EXPECT_FALSE(SetValue(doc, c.section, c.key, "x")) << c.section << "|" << c.key;
        // A refusal must come before any edit, so that no half-made section or line is left
        // behind.
        EXPECT_EQ(SerialiseDocument(doc), "[A]\r\nk=1\r\n");
    }
}

TEST(CfgDocument, ValuesAndKeysRoundTrip) {
    const char* keys[] = {"Use Smart Skins Search*",   "AM/PM Position",   "@CaledarGrayedDateFont",
                          "Alarm 3 Time (24H Format)", "Ключ с пробелами", "a]b"};
    const char* values[] = {
        "",   "plain",           " leading", "trailing ",  "\"quoted\"",
        "\"", "\"half",          "half\"",   "a = b ; c",  "#FF0000",
        "\t", "Привет, мир! ёЁ", "C:\\x\\",  "\"\" inner", "[section]",
    };
    for (const char* key : keys) {
        // Some values need quotes to survive the write and read: bare, one with a leading blank
        // would lose it, and one that is itself quoted would lose its quotes.
        for (const char* value : values) {
            Document doc;
            ASSERT_TRUE(SetValue(doc, "S", key, value));
            Document back = ParseDocument(SerialiseDocument(doc));
            EXPECT_EQ(Get(back, "S", key), value) << key << "=" << value;
        }
    }
}

TEST(CfgDocument, LineEndsInAValueBecomeBlanks) {
    Document doc;
    ASSERT_TRUE(SetValue(doc, "S", "k", "one\r\n[Injected]\nx=1"));
    Document back = ParseDocument(SerialiseDocument(doc));
    // Each CR and each LF turns into one blank, so the CRLF leaves two and the lone LF one. Kept
    // as they were, they would let a value open a section.
    EXPECT_EQ(Get(back, "S", "k"), "one  [Injected] x=1");
    EXPECT_FALSE(FindHeader(back, "Injected"));
}

} // namespace
} // namespace cfg
