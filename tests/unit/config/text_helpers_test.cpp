/*
 * Pins down the number and text helpers with tables of input and expected result, each row calling
 * one helper once. The helpers share no state, so the tests can run in any order.
 */
#include "base/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>

namespace tw {
namespace {

TEST(IntToDecimal, WritesSignAndDigits) {
    struct Case {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1920, "1920"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntToDecimal(c.value), c.text) << c.value;
}

// A digit's weight depends on its distance from the end, and other characters count as 0 but keep
// their place: "1:5" is 1 * 100 + 0 * 10 + 5 = 105. A minus anywhere makes the result negative,
// and two of them don't cancel out.
TEST(DigitsToInt, WeighsDigitsByPositionFromTheEnd) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},      {"0", 0},      {"42", 42},    {"1:5", 105},   {"7a", 70},
        {"-12", -12}, {"12-", -120}, {"1-2", -102}, {"a", 0},       {"10:30", 10030},
        {" 5", 5},    {"5 ", 50},    {"--3", -3},   {"1920", 1920}, {"000123", 123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitsToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(DigitsToInt, LongTextWrapsInsteadOfOverflowing) {
    // Eleven digits exceed 32 bits; the result wraps, without undefined behaviour.
    EXPECT_EQ(DigitsToInt("99999999999"), static_cast<std::int32_t>(99999999999ULL & 0xFFFFFFFFu));
}

TEST(TrimSpaces, RemovesOnlyCode32AtBothEnds) {
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"", ""},           {"   ", ""}, {"  a b  ", "a b"}, {"abc", "abc"}, {"\tabc\t", "\tabc\t"},
        {" \r\n ", "\r\n"}, {" x", "x"}, {"x ", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimSpaces(c.text), c.trimmed) << '"' << c.text << '"';
}

// The negative halves matter: floor(x + 0.5) would turn -2.5 into -2, where -3 is wanted.
TEST(RoundAway, RoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        std::int32_t rounded;
    } cases[] = {
        {0.0, 0},  {0.4, 0},   {0.5, 1},   {1.49, 1},   {2.5, 3},
        {-0.4, 0}, {-0.5, -1}, {-2.5, -3}, {-2.49, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundAway(c.value), c.rounded) << c.value;
}

} // namespace
} // namespace tw
