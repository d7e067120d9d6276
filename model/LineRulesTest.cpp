/*
 * Pins down the line rules on odd lines. Each case states whether the line counts as an
 * instruction, whether it carries a word (and which), and whether it begins exactly "0x". Other
 * tests check unsigned byte ordering, the skipping of a listing's first and last line, and that
 * words before an unreadable line are still handed on.
 */
#include "model/LineRules.h"

#include <gtest/gtest.h>

#include "model/ParseNumber.h"
#include "model/Program.h"

using namespace tarnwick;

TEST(CompareBytes, UnsignedBytesThenLength) {
    // 0xC2 compares as unsigned and sorts above the blank's 0x20; signed char would make it
    // negative.
    EXPECT_GT(CompareBytes("\xC2", "  "), 0);  // above 0x7F still sorts above the blank
    EXPECT_LT(CompareBytes("\t", " "), 0);
    EXPECT_LT(CompareBytes(" ", "  "), 0);  // a prefix is the smaller
    EXPECT_EQ(CompareBytes("  ", "  "), 0);
    EXPECT_GT(CompareBytes("   ", "  "), 0);
}

struct RuleCase {
    const char* name;
    std::string line;
    bool counts;
    bool carriesWord;
    int32_t word;
    bool codePrefix;  // begins exactly "0x"
};

class LineRuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LineRuleCases, CountAndWord) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(CountsAsInstruction(c.line), c.counts);
    EXPECT_EQ(CarriesWord(c.line), c.carriesWord);
    EXPECT_EQ(HasCodePrefix(c.line), c.codePrefix);
    if (c.carriesWord) {
        EXPECT_EQ(InstructionWord(c.line), c.word);
    }
}

// The rules can disagree. "   123" is not counted yet carries word 123, because only its first two
// characters are blanks. "0X0105" counts and reads as 261 but lacks the exact "0x" prefix. A tab
// sorts below the blank and fails both rules.
INSTANTIATE_TEST_SUITE_P(
    OddLines, LineRuleCases,
    ::testing::Values(RuleCase{"instruction", "0x0105  A = 5", true, true, 261, true},
                      RuleCase{"highest_word", "0xFFFF", true, true, 65535, true},
                      RuleCase{"label", std::string(14, ' ') + "L1:", false, false, 0, false},
                      RuleCase{"remark", std::string(14, ' ') + "Rem x", false, false, 0, false},
                      RuleCase{"header", kHeader, false, false, 0, false},
                      RuleCase{"two_blanks_sent_not_counted", "  prog.fnk", false, true, 0, false},
                      RuleCase{"empty", "", false, false, 0, false},
                      RuleCase{"tab_first", "\t0x0105", false, false, 0, false},
                      RuleCase{"one_blank_then_text", " 5", true, true, 5, false},
                      RuleCase{"three_blanks_sent_not_counted", "   123", false, true, 123, false},
                      RuleCase{"seven_blanks", "       7", false, false, 0, false},
                      RuleCase{"utf8_first", "\xC2\xB5s", true, true, 0, false},
                      RuleCase{"single_char", "A", true, true, 0, false},
                      RuleCase{"decimal_text", "-12345 x", true, true, -12345, false},
                      RuleCase{"prefix_alone", "0x", true, true, 0, true},
                      RuleCase{"upper_case_prefix", "0X0105", true, true, 261, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineRules, BadHexInWordThrows) {
    EXPECT_TRUE(CarriesWord("0x01G0  A = 1"));
    EXPECT_THROW(InstructionWord("0x01G0  A = 1"), ConversionError);
}

TEST(LineRules, FirstAndLastLineAreNeverExamined) {
    // lines[0] and lines[3] are ignored. "0x0102" counts and carries 258, while "   9" carries 9
    // without counting.
    const std::vector<std::string> lines = {"0x0101", "0x0102", "   9", "0x0103"};
    EXPECT_EQ(CountInstructions(lines), 1);
    std::vector<int32_t> words;
    ForEachInstructionWord(lines, [&](int32_t w) { words.push_back(w); });
    EXPECT_EQ(words, (std::vector<int32_t>{258, 9}));
}

TEST(LineRules, WordsBeforeABadLineAreHandedOn) {
    const std::vector<std::string> lines = {kHeader, "0x0101", "0x01G0", "0x0103", kFooter};
    std::vector<int32_t> words;
    EXPECT_THROW(ForEachInstructionWord(lines, [&](int32_t w) { words.push_back(w); }), ConversionError);
    // The callback has already received 257 when "0x01G0" throws, and "0x0103" is never reached.
    EXPECT_EQ(words, std::vector<int32_t>{257});
}

TEST(LineRules, TooShortListingHasNoWords) {
    // With zero or one line, no index lies between the first and the last line, so nothing is
    // counted or handed on.
    for (const auto& lines : {std::vector<std::string>{}, std::vector<std::string>{"0x0101"}}) {
        EXPECT_EQ(CountInstructions(lines), 0);
        int calls = 0;
        ForEachInstructionWord(lines, [&](int32_t) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}
