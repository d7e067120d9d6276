/*
 * Pins the number reader by its results. It checks a table of texts with ParseNumber's values, the
 * exact messages of the hex errors and of StrToInt, and that ReadNumberStrictly agrees with
 * ParseNumber wherever it reads at all. It also checks ReadDigits' rules on whole text, radix and
 * limit.
 */
#include "model/ParseNumber.h"

#include <gtest/gtest.h>

#include <climits>

#include "model/ReadDigits.h"

using tarnwick::ConversionError;
using tarnwick::ParseNumber;

// One row of the table: a text and the value ParseNumber must give for it.
struct NumberCase {
    const char* text;
    int32_t value;
};

class ParseNumberValues : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberValues, GivesValue) {
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

// Each row pairs a form with an edge case. "0b12" reads '1' and then '2' as a 0, giving 2.
// "2147483648" is one past the decimal limit and falls back to 0. "12 " fails on its trailing
// blank. " 0x1F" is not the strict form because of its leading blank, yet the plain reader takes
// it as 31. " 0xG" therefore gives 0 instead of throwing.
INSTANTIATE_TEST_SUITE_P(
    AllForms, ParseNumberValues,
    ::testing::Values(
        NumberCase{"255", 255}, NumberCase{"0xff", 255}, NumberCase{"0XFF", 255}, NumberCase{"0X1f", 31},
        NumberCase{"0b1010", 10}, NumberCase{"0b12", 2}, NumberCase{"0b2", 0}, NumberCase{"0B101", 5},
        NumberCase{"0b111111111111111111111111111111111", -1},
        NumberCase{"0x80000000", INT32_MIN}, NumberCase{"0xFFFFFFFF", -1}, NumberCase{"0x000000001", 1},
        NumberCase{"-5", -5}, NumberCase{" 12", 12}, NumberCase{"\t12", 12}, NumberCase{"12a", 0},
        NumberCase{"", 0}, NumberCase{"0x", 0}, NumberCase{"0b", 0}, NumberCase{"%101", 5},
        NumberCase{"$1F", 31}, NumberCase{"&17", 15}, NumberCase{"2147483648", 0},
        NumberCase{"-2147483648", INT32_MIN}, NumberCase{" 0x1F", 31}, NumberCase{" 0xG", 0},
        NumberCase{"12 ", 0}, NumberCase{"+7", 7}, NumberCase{"-$10", -16}, NumberCase{"x1f", 31},
        NumberCase{"abc", 0}));

// Only a text that starts with 0x is strict. Its message shows the rest after "$", upper-cased and
// with blanks kept, and 33 bits fail the same way.
TEST(ParseNumberErrors, BadHexFailsWithQuotedDollarText) {
    struct Bad {
        const char* text;
        const char* message;
    } cases[] = {
        {"0xG1", "\"$G1\" is an invalid integer"},
        {"0x 1F", "\"$ 1F\" is an invalid integer"},
        {"0x1F ", "\"$1F \" is an invalid integer"},
        {"0xzz", "\"$ZZ\" is an invalid integer"},
        {"0x100000000", "\"$100000000\" is an invalid integer"},
        {"0xG", "\"$G\" is an invalid integer"},
    };
    // ADD_FAILURE marks a case that returned instead of throwing, and the loop goes on with the
    // next case.
    for (const auto& c : cases) {
        try {
            ParseNumber(c.text);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// StrToInt accepts the plain prefixes such as "$". An empty text gives the message with empty
// quotes.
TEST(StrToInt, StrictPlainForm) {
    EXPECT_EQ(tarnwick::StrToInt("17"), 17);
    EXPECT_EQ(tarnwick::StrToInt("$10"), 16);
    EXPECT_THROW(tarnwick::StrToInt("1a"), ConversionError);
    try {
        tarnwick::StrToInt("");
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "\"\" is an invalid integer");
    }
}

// What the strict reading takes, ParseNumber reads the same; it refuses
// whatever ParseNumber refuses or reads only by falling back to 0.
TEST(ReadNumberStrictly, TakesOnlyWhatReadsAsANumber) {
    // Each accepted text includes the edge values: 32 ones for binary, INT32_MIN and "0xFFFFFFFF"
    // as -1.
    for (const char* text : {"255", "-1", "+7", " 12", "0xff", "0XFF", "$1F", "x1f", "%101", "&17", "0b1010",
                             "0B101", "0b11111111111111111111111111111111", "-2147483648", "0xFFFFFFFF", "0"}) {
        const std::optional<int32_t> value = tarnwick::ReadNumberStrictly(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, ParseNumber(text)) << text;
    }
    // The refusals cover blanks only, trailing text, values beyond 32 bits, a bare prefix, bad
    // hex, bad binary digits, 33 binary digits, an exponent, and a blank after the sign.
    for (const char* text : {"", " ", "abc", "12abc", "12 ", "99999999999", "2147483648", "0x", "0b", "0xG1",
                             "0b12", "0b2", "0b111111111111111111111111111111111", "0x100000000", "1e3", "- 1"}) {
        EXPECT_FALSE(tarnwick::ReadNumberStrictly(text)) << '"' << text << '"';
    }
}

// With radix and limit left out, the text reads as decimal. "fF" shows that hex digits take either
// case.
TEST(ReadDigits, WholeTextWithinTheLimit) {
    using tarnwick::ReadDigits;
    EXPECT_EQ(ReadDigits("65535", 10, 65535), 65535u);
    EXPECT_EQ(ReadDigits("000000000000000000000000000042"), 42u) << "leading zeros cost nothing";
    EXPECT_EQ(ReadDigits("fF", 16), 255u);
    // UINT64_MAX is accepted exactly and one more is refused, so the 64-bit limit holds without
    // wrapping.
    EXPECT_EQ(ReadDigits("18446744073709551615", 10, UINT64_MAX), UINT64_MAX);
    for (const char* text : {"", "65536", "1a", "-1", " 1", "1 ", "99999999999999999999999"})
        EXPECT_FALSE(ReadDigits(text, 10, 65535)) << '"' << text << '"';
    EXPECT_FALSE(ReadDigits("18446744073709551616", 10, UINT64_MAX));
    EXPECT_FALSE(ReadDigits("12", 2));
    // The single digit 5 is valid in radix 10 but exceeds the limit 4, so it is refused.
    EXPECT_FALSE(ReadDigits("5", 10, 4)) << "a digit above the limit";
}
