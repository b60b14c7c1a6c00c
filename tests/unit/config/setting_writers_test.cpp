/*
 * Checks the helpers that store a single setting through the config port. Each one opens a write,
 * stores one key as text and closes it again, and its result tells whether the store could be
 * opened. The fake config records writes and transactions, which is what the tests compare.
 */
#include "config/setting_writers.h"

#include <gtest/gtest.h>

#include "fakes/fake_config.h"

namespace tw {
namespace {

TEST(SettingWriters, EachWriteIsOneTransactionOfOneKey) {
    struct Case {
        const char* key;
        // Lambdas without captures convert to a plain function pointer, so writers taking
        // different value types fit in one table.
        bool (*write)(ConfigPort&, const char*, const char*);
        const char* stored;
    } cases[] = {
        {"AlarmPlaying",
         [](ConfigPort& c, const char* s, const char* k) {
             return WriteBoolSetting(c, s, k, true);
         },
         "1"},
        {"Talked",
         [](ConfigPort& c, const char* s, const char* k) {
             return WriteBoolSetting(c, s, k, false);
         },
         "0"},
        {"XPos",
         [](ConfigPort& c, const char* s, const char* k) { return WriteIntSetting(c, s, k, -42); },
         "-42"},
        {"Main Skin",
         [](ConfigPort& c, const char* s, const char* k) {
             return WriteTextSetting(c, s, k, "Skins\\Часы.png");
         },
         "Skins\\Часы.png"},
    };
    for (const auto& c : cases) {
        fakes::FakeConfig config;
        EXPECT_TRUE(c.write(config, "Tickwell", c.key)) << c.key;
        EXPECT_EQ(config.WriteTransactions(), 1) << c.key;
        EXPECT_FALSE(config.InTransaction()) << c.key;
        // An assertion that ends the test, because the next lines read element 0.
        ASSERT_EQ(config.Writes().size(), 1u) << c.key;
        EXPECT_EQ(config.Writes()[0].section, "Tickwell");
        EXPECT_EQ(config.Writes()[0].key, c.key);
        EXPECT_EQ(config.Writes()[0].value, c.stored);
    }
}

TEST(SettingWriters, BoolsReadBackThroughTheBoolReader) {
    fakes::FakeConfig config;
    WriteBoolSetting(config, "Tickwell", "Talked", true);
    WriteBoolSetting(config, "Tickwell", "PlayedChime", false);
    ASSERT_TRUE(config.BeginRead("Tickwell"));
    // Each fallback is the opposite of the value written, so a key that was not found fails the
    // check instead of passing by chance.
    EXPECT_TRUE(config.ReadBool("Talked", false));
    EXPECT_FALSE(config.ReadBool("PlayedChime", true));
    config.EndRead();
}

TEST(SettingWriters, AStoreThatCannotBeOpenedTakesNothing) {
    fakes::FakeConfig config;
    config.SetUnavailable(true);
    EXPECT_FALSE(WriteBoolSetting(config, "Tickwell", "AlarmPlaying", false));
    EXPECT_FALSE(WriteIntSetting(config, "Tickwell", "XPos", 3));
    EXPECT_FALSE(WriteTextSetting(config, "Tickwell", "LangCache", "x"));
    EXPECT_TRUE(config.Writes().empty());
}

} // namespace
} // namespace tw
