/*
 * Exercises a session that reads a parsed file and, when opened for writing, gathers changes to
 * apply later. OpenSession parses the text, SelectSection picks the section that SessionValue and
 * SessionSet then work in, and CommitText applies the recorded changes to whatever text the file
 * holds by then. The texts are passed in and returned as strings, which lets a test overlap two
 * writers within one thread.
 */
#include "cfg_session.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cfg {
namespace {

const char* kFile = "; kept\r\n"
                    "[Tickwell]\r\n"
                    "XPos=290\r\n"
                    "[TaskbarClockEx]\r\n"
                    "@BackgroundType=1\r\n";

std::string Read(const Session& s, const char* key) {
    auto v = SessionValue(s, key);
    return v ? std::string(*v) : std::string("<default>");
}

TEST(CfgSession, AMissingSectionReadsDefaultsNotTheOneBefore) {
    Session s = OpenSession(kFile, false);
    EXPECT_EQ(Read(s, "XPos"), "<default>"); // nothing selected yet
    ASSERT_TRUE(SelectSection(s, "Tickwell", false));
    EXPECT_EQ(Read(s, "XPos"), "290");
    // A failed selection also drops the previous one; otherwise the next read would give
    // Tickwell's 290 for a section that does not exist.
    EXPECT_FALSE(SelectSection(s, "Missing", false));
    EXPECT_EQ(Read(s, "XPos"), "<default>");
    EXPECT_FALSE(SelectSection(s, "Missing", true)); // creating needs a write transaction
    EXPECT_FALSE(SelectSection(s, "", false));
}

TEST(CfgSession, ReadBatchesWriteNothing) {
    Session s = OpenSession(kFile, false);
    ASSERT_TRUE(SelectSection(s, "Tickwell", false));
    EXPECT_FALSE(SessionSet(s, "XPos", "1"));
    EXPECT_EQ(Read(s, "XPos"), "290");
    EXPECT_TRUE(s.changes.empty());
}

TEST(CfgSession, WriteTransactionsReadTheirOwnWrites) {
    Session s = OpenSession(kFile, true);
    EXPECT_FALSE(SessionSet(s, "XPos", "1")); // no section selected
    // Creating works here because the session was opened for writing; the section has no keys
    // until the first set.
    ASSERT_TRUE(SelectSection(s, "Fresh", true));
    EXPECT_EQ(Read(s, "k"), "<default>");
    ASSERT_TRUE(SessionSet(s, "k", "v"));
    EXPECT_EQ(Read(s, "k"), "v");
    EXPECT_FALSE(SessionSet(s, "bad=key", "v"));
    // Neither the set without a section nor the one with a refused key left a record, so only k
    // remains.
    EXPECT_EQ(s.changes.size(), 1u);
}

TEST(CfgSession, OverlappingWritersKeepEachOthersKeys) {
    // Both open the same file; each commits onto what the file holds then.
    Session a = OpenSession(kFile, true);
    Session b = OpenSession(kFile, true);
    ASSERT_TRUE(SelectSection(a, "Tickwell", true));
    ASSERT_TRUE(SelectSection(b, "Tickwell", true));
    ASSERT_TRUE(SessionSet(a, "XPos", "10"));
    ASSERT_TRUE(SessionSet(a, "Shared", "from a"));
    ASSERT_TRUE(SessionSet(b, "YPos", "20"));
    ASSERT_TRUE(SessionSet(b, "Shared", "from b"));
    std::string afterA = CommitText(a, kFile);
    // b commits onto a's result, not onto the text it opened. Its record holds only YPos and
    // Shared, so XPos=10 from a survives.
    std::string afterB = CommitText(b, afterA);

    Session check = OpenSession(afterB, false);
    ASSERT_TRUE(SelectSection(check, "Tickwell", false));
    EXPECT_EQ(Read(check, "XPos"), "10");
    EXPECT_EQ(Read(check, "YPos"), "20");
    EXPECT_EQ(Read(check, "Shared"), "from b"); // the later commit wins
    ASSERT_TRUE(SelectSection(check, "TaskbarClockEx", false));
    EXPECT_EQ(Read(check, "@BackgroundType"), "1");
    EXPECT_EQ(afterB.rfind("; kept\r\n", 0), 0u);
}

TEST(CfgSession, ACommitKeepsWhatAnEditorChangedMeanwhile) {
    Session s = OpenSession(kFile, true);
    ASSERT_TRUE(SelectSection(s, "Tickwell", true));
    ASSERT_TRUE(SessionSet(s, "XPos", "5"));
    std::string edited = "[Tickwell]\r\n; the user's note\r\nXPos=1\r\nLock Mode=3\r\n";
    // Only XPos is carried over, replacing the editor's 1 with 5; the note and Lock Mode come from
    // the edited text.
    EXPECT_EQ(CommitText(s, edited),
              "[Tickwell]\r\n; the user's note\r\nXPos=5\r\nLock Mode=3\r\n");
}

TEST(CfgSession, ValuesAlreadyStoredChangeNothing) {
    // Each row: the values set in one transaction, and whether the document stays as read.
    const struct {
        std::vector<std::pair<const char*, const char*>> sets;
        bool nothing;
    } cases[] = {
        {{}, true},
        {{{"XPos", "290"}}, true},
        {{{"XPos", "290"}, {"XPos", "290"}}, true},
        {{{"XPos", "291"}}, false},
        {{{"XPos", "291"}, {"XPos", "290"}}, false}, // back to the old value: a real change first
        {{{"XPos", "290"}, {"YPos", "1"}}, false},
        {{{"xpos", "290"}}, false}, // keys keep their letter case: a new key
    };
    for (const auto& c : cases) {
        Session s = OpenSession(kFile, true);
        ASSERT_TRUE(SelectSection(s, "Tickwell", true));
        for (const auto& [key, value] : c.sets)
            ASSERT_TRUE(SessionSet(s, key, value));
        EXPECT_EQ(SessionChangesNothing(s), c.nothing) << c.sets.size();
        if (c.nothing) {
            // Committing nothing gives the same text as a plain parse and write.
            EXPECT_EQ(CommitText(s, kFile), SerialiseDocument(ParseDocument(kFile)));
        }
    }
}

} // namespace
} // namespace cfg
