/*
 * Checks which words are spoken for a time, and in what order, given the names a voice pack holds.
 * A NameListVoice offers a list of names and records what is played, and a Speaker ties it to the
 * loaded flag, the list of used names and the phrase settings. SpeakTimePhrase, SayNumber and
 * SayWord run on that Speaker, and the recorded words are joined and compared with one string.
 * Most cases differ only in the pack, because a missing name is replaced by a more general one or
 * skipped.
 */
#include "sound/phrase_builder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sound/name_list_voice.h"

namespace tw {
namespace {

using fakes::Join;
using fakes::NameListVoice;
using fakes::Range;

std::string Words(const std::vector<std::string>& played) {
    std::string text;
    for (const std::string& name : played)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// Splits on blanks, so a pack can be written the same way as the expected phrase.
std::vector<std::string> Names(const std::string& spaced) {
    std::vector<std::string> names;
    std::istringstream in(spaced);
    for (std::string name; in >> name;)
        names.push_back(name);
    return names;
}

// The hour is given as it is to be spoken: 19:05 in twelve-hour speech is hour 7 with marker 'p',
// while 24-hour speech passes 21 as it is with marker 0.
struct PhraseCase {
    const char* what;
    std::vector<std::string> pack;
    int hour;
    int minute;
    char marker; // 'a', 'p' or 0
    bool say24H;
    const char* said;
};

// Each number from 1 to 59 is one word here, so none has to be put together from tens and units.
// There is no word for zero, which is why a full hour says only MM for its minutes.
std::vector<std::string> BareNumbersPack() {
    return Join({Names("TI HH MM AN AM PM TX"), Range(1, 59, "N")});
}

// Above 19 only the tens are held, so 35 is built as "5N NN 30N", with NN joining the units to the
// tens.
std::vector<std::string> UnitsFirstPack() {
    return Join({Names("TI 20N 30N 40N 50N NN HH MM TX"), Range(1, 19, "N")});
}

// A phrase runs lead-in, hour, hour word, joiner, minutes, minute word, marker, closing word. At
// minute 0 a 7C replaces the hour and its word and wins over 7A and 7P; hour 0 in 24-hour speech
// skips such forms and tries 0H, 24N, then 12N. Minutes 1 to 9 can have a spoken zero: 9:05 in
// 24-hour speech gives "9N HH 0M 5N M5", with 0N used if 0M is missing. In twelve-hour speech MM
// or the minute's own word, such as M5, silences that zero.
const PhraseCase kPhraseCases[] = {
    {"bare numbers, 19:05", BareNumbersPack(), 7, 5, 'p', false, "TI 7N HH AN 5N MM PM TX"},
    {"bare numbers, 19:00: only the minute word", BareNumbersPack(), 7, 0, 'p', false,
     "TI 7N HH AN MM PM TX"},
    {"0C says the full hour's minutes", Join({BareNumbersPack(), {"0C"}}), 7, 0, 'p', false,
     "TI 7N HH 0C PM TX"},
    {"units before tens, 21:35 in 24-hour speech", UnitsFirstPack(), 21, 35, 0, true,
     "TI 1N NN 20N HH 5N NN 30N MM TX"},
    {"00:30 in 12-hour speech: no full-hour phrase", Names("12C 12A 12N 30N HH MM AM"), 12, 30, 'a',
     false, "12N HH 30N MM AM"},
    {"24-hour midnight said as 24", Names("24N 12N 15N HH MM"), 0, 15, 0, true, "24N HH 15N MM"},
    {"24-hour midnight said as 12", Names("12N 15N HH MM"), 0, 15, 0, true, "12N HH 15N MM"},
    {"24-hour midnight with its own hour word", Names("0H 24N HH"), 0, 15, 0, true, "0H HH"},
    {"24-hour midnight: no full-hour phrase even at minute 0", Names("24C 24N 0C"), 0, 0, 0, true,
     "24N 0C"},
    {"24-hour speech forces the zero", Names("0M 0N 9N 5N M5 HH"), 9, 5, 0, true, "9N HH 0M 5N M5"},
    {"24-hour zero falls back to 0N", Names("0N 9N 5N M5"), 9, 5, 0, true, "9N 0N 5N M5"},
    {"12-hour: MM makes the zero silent", Names("0N 9N 5N HH MM"), 9, 5, 'a', false, "9N HH 5N MM"},
    {"12-hour: M5 makes the zero silent", Names("0N 9N 5N M5"), 9, 5, 'a', false, "9N 5N M5"},
    {"12-hour: without MM and M5 the zero is said", Names("0N 9N 5N HH"), 9, 5, 'a', false,
     "9N HH 0N 5N"},
    // The zero's edges: minute 9 still has it, minute 10 never.
    {"24-hour zero at minute 9", Names("0M 0N 9N M9 HH"), 9, 9, 0, true, "9N HH 0M 9N M9"},
    {"24-hour zero at minute 9 falls back to 0N", Names("0N 9N M9 HH"), 9, 9, 0, true,
     "9N HH 0N 9N M9"},
    {"12-hour: the zero at minute 9 without MM and M9", Names("0N 9N HH"), 9, 9, 'a', false,
     "9N HH 0N 9N"},
    {"24-hour: no zero at minute 10", Names("0M 0N 9N 10N HH MM"), 9, 10, 0, true, "9N HH 10N MM"},
    {"12-hour: no zero at minute 10 without MM", Names("0M 0N 9N 10N HH"), 9, 10, 'a', false,
     "9N HH 10N"},
    {"7C replaces the hour; joiner and number 0 follow", Names("7C 7N HH MM AN 0N"), 7, 0, 'a',
     false, "7C AN 0N MM"},
    {"7C then 0C", Names("7C 7N HH 0C"), 7, 0, 'a', false, "7C 0C"},
    {"forenoon form", Names("7A 7P 7N"), 7, 0, 'a', false, "7A"},
    {"afternoon form", Names("7A 7P 7N"), 7, 0, 'p', false, "7P"},
    {"forenoon form in 24-hour speech", Names("7A 7P 7N"), 7, 0, 0, true, "7A"},
    {"noon's afternoon form", Names("12A 12P"), 12, 0, 'p', false, "12P"},
    {"7C before the forenoon form", Names("7C 7A 7P 7N"), 7, 0, 'a', false, "7C"},
    {"7C before the afternoon form", Names("7C 7A 7P 7N"), 7, 0, 'p', false, "7C"},
    {"7C before the forenoon form in 24-hour speech", Names("7A 7C 7N"), 7, 0, 0, true, "7C"},
    {"nothing but TI and TX", Names("TI TX"), 15, 42, 'p', false, "TI TX"},
    {"an hour's own lead-in", Names("TI T7"), 7, 10, 'a', false, "T7"},
    {"joined units and joined tens", Names("1NN 20X HH"), 21, 7, 0, true, "1NN 20X HH"},
    {"tens first with a specific joiner", Names("20X J1 1N MM"), 9, 21, 0, true, "20X J1 1N MM"},
    {"minute-specific joiner", Names("A5 5N"), 9, 5, 'a', false, "A5 5N"},
    {"AN comes before A m", Names("AN A5 5N"), 9, 5, 'a', false, "AN 5N"},
    {"10X can never be held", Names("10X 10N 5N"), 9, 15, 0, true, "10N 5N"},
    {"hour word of its own", Names("3N H3 HH"), 3, 59, 'a', false, "3N H3"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PhraseCase;
// without it a failing row would be shown as raw bytes.
void PrintTo(const PhraseCase& c, std::ostream* out) {
    *out << c.what;
}

class PhraseBuilderCases : public ::testing::TestWithParam<PhraseCase> {};

TEST_P(PhraseBuilderCases, SaysTheNamesInOrder) {
    const PhraseCase& c = GetParam();
    NameListVoice voice(c.pack);
    std::atomic<bool> loaded{true};
    std::string used;
    // The speaker works on the caller's flag and string and does not keep its own, so a test can
    // clear the flag during a phrase and read the used names afterwards.
    Speaker speaker{voice, loaded, used, PhraseSettings{c.marker, c.say24H}};
    SpeakTimePhrase(speaker, true, c.hour, c.minute);
    EXPECT_EQ(Words(voice.played), c.said) << c.what;
}

INSTANTIATE_TEST_SUITE_P(WorkedExamplesAndEdges, PhraseBuilderCases,
                         ::testing::ValuesIn(kPhraseCases));

struct NumberCase {
    std::vector<std::string> pack;
    int n;
    char letter;
    const char* said;
};

// The most specific name wins: 5M before 5N, N5 before NN, and M5 before MM, chosen by the last
// digit of 35. In "5NN 30X MM" the units word already carries the joiner, so NN is not played
// although the pack holds it. A number with no name at all, like 0 here, still gets its unit word
// HH.
const NumberCase kNumberCases[] = {
    {Join({Range(1, 29, "N"), Names("30N 40N 50N JJ MM")}), 35, 'M', "30N JJ 5N MM"},
    {Names("5NN 30X NN MM"), 35, 'M', "5NN 30X MM"},
    {Names("20X J0 JJ MM"), 20, 'M', "J0 MM"},
    {Names("5N N5 NN 30N M5"), 35, 'M', "5N N5 30N M5"},
    {Names("5M 5N NN 30M HH MM"), 35, 'M', "5M NN 30M MM"},
    {Names("30N HH"), 30, 'H', "30N HH"},
    {Names("HH"), 0, 'H', "HH"},
};

TEST(SayNumber, ComposesFromTheMostSpecificNames) {
    for (const NumberCase& c : kNumberCases) {
        NameListVoice voice(c.pack);
        std::atomic<bool> loaded{true};
        std::string used;
        Speaker speaker{voice, loaded, used, {}};
        SayNumber(speaker, c.n, c.letter);
        EXPECT_EQ(Words(voice.played), c.said) << c.n << c.letter;
    }
}

// T5 is not in the pack, so TI is played for it; with neither AM nor PM held, nothing is played or
// listed. Each name is listed with a blank on both sides, hence the two blanks between TI and TX.
TEST(SayWord, PlaysFirstElseSecondAndListsIt) {
    NameListVoice voice(Names("TI TX"));
    std::atomic<bool> loaded{true};
    std::string used;
    Speaker speaker{voice, loaded, used, {}};
    SayWord(speaker, "T5", "TI");
    SayWord(speaker, "", "TX");
    SayWord(speaker, "AM", "PM");
    EXPECT_EQ(Words(voice.played), "TI TX");
    EXPECT_EQ(used, " TI  TX ");
}

TEST(SpeakTimePhrase, SilentWithoutSpeechOrModule) {
    NameListVoice voice(BareNumbersPack());
    std::atomic<bool> loaded{true};
    std::string used;
    Speaker speaker{voice, loaded, used, {'a', false}};
    // The module is present in this call and speech is on in the next, so each condition is shown
    // to silence the phrase by itself.
    SpeakTimePhrase(speaker, false, 7, 5);
    voice.hasModule = false;
    SpeakTimePhrase(speaker, true, 7, 5);
    EXPECT_TRUE(voice.played.empty());
    EXPECT_EQ(used, "");
}

// The callback runs after a word has been recorded, so the third word, HH, still counts and the
// phrase ends before AN. The used list stops at the same word, so it names only what was really
// played.
TEST(SpeakTimePhrase, StopsOnceVoiceLoadedIsCleared) {
    NameListVoice voice(BareNumbersPack());
    std::atomic<bool> loaded{true};
    voice.onPlay = [&](std::size_t count) {
        if (count == 3)
            loaded = false;
    };
    std::string used;
    Speaker speaker{voice, loaded, used, {'p', false}};
    SpeakTimePhrase(speaker, true, 7, 5);
    EXPECT_EQ(Words(voice.played), "TI 7N HH");
    EXPECT_EQ(used, " TI  7N  HH ");
}

// Both lists go into the text as they are, with their blanks, so the caller's spacing shows in the
// result.
TEST(TalkDebugText, ListsOfferedAndUsedNames) {
    EXPECT_EQ(TalkDebugText("  TI TX ", " TI "),
              "Available resources:\r\n\r\n  TI TX \r\n\r\nNow used:  TI ");
}

} // namespace
} // namespace tw
