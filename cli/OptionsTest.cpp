// The option syntax of the subcommands: what is taken, what is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Dispatch.h"
#include "cli/Options.h"
#include "cli/RunOptions.h"

namespace tarnwick::cli {
namespace {

// Step, pin digit and level come from the three parts of "STEP:Dk=LEVEL"; the later cases reuse c
// by assigning to it inside ASSERT_TRUE.
TEST(PinChange, ReadsStepPinAndLevel) {
    std::optional<PinChange> c = ParsePinChange("12:D7=low");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->step, 12u);
    EXPECT_EQ(c->pin, 7);
    EXPECT_EQ(c->level, PinLevel::Low);
    ASSERT_TRUE(c = ParsePinChange("1:D0=open"));
    EXPECT_EQ(c->level, PinLevel::Open);
    ASSERT_TRUE(c = ParsePinChange("1:D0=high"));
    EXPECT_EQ(c->level, PinLevel::High);
}

TEST(PinChange, RefusesMalformedText) {
    // Refused in turn: step 0, pin 8, a lowercase d, a capitalised or unknown level, no '=', a
    // two-digit pin, an empty, non-digit or negative step, an empty level, no ':', and a step
    // beyond what ReadDigits accepts.
    for (const char* text : {"0:D0=high", "1:D8=high", "1:d0=high", "1:D0=High", "1:D0=up", "1:D0high", "1:D01=high",
                             ":D0=high", "x:D0=high", "-1:D0=high", "1:D0=", "1D0=high", "99999999999999999999:D0=high"}) {
        EXPECT_FALSE(ParsePinChange(text)) << text;
    }
}

// With the range -1..255, 256 and -2 fall outside it, and the rest are not numbers in the strict
// syntax.
TEST(Options, NumbersInEverySyntaxWithinRange) {
    std::ostringstream err;
    const std::pair<const char*, int64_t> good[] = {{"255", 255}, {"0xFF", 255}, {"$ff", 255}, {"0b101", 5}, {"-1", -1}};
    for (auto [text, value] : good) {
        const std::optional<int64_t> v = ReadNumber("--x", text, -1, 255, err);
        ASSERT_TRUE(v) << text;
        EXPECT_EQ(*v, value) << text;
    }
    for (const char* text : {"256", "-2", "", "12a", "0x", "0b2", "0xG1", "1e3"})
        EXPECT_FALSE(ReadNumber("--x", text, -1, 255, err)) << text;
}

// The operand sits between options, "--input -1" takes a dash-led value, "--at" appears both
// separated and joined with '=', and the two changes come back sorted by step.
TEST(Options, RunOptionsInAnyOrderWithTheirValues) {
    std::ostringstream err;
    const std::optional<RunOptions> parsed = ParseRunOptions(
        {"--at", "9:D1=high", "p.fnk", "--steps=7", "--input", "-1", "--ad2", "0", "--at=3:D0=low", "--quiet", "--registers"},
        err);
    ASSERT_TRUE(parsed) << err.str();
    const RunOptions& o = *parsed;
    EXPECT_EQ(o.file, "p.fnk");
    EXPECT_EQ(o.steps, 7u);
    EXPECT_EQ(o.input, -1);
    EXPECT_FALSE(o.ad[0]);
    EXPECT_EQ(o.ad[2], 0);
    EXPECT_TRUE(o.quiet && o.registers);
    ASSERT_EQ(o.changes.size(), 2u);
    EXPECT_EQ(o.changes[0].step, 3u) << "sorted by step";
    EXPECT_EQ(o.changes[1].step, 9u);
}

TEST(Options, RunUsageErrors) {
    // Each list must be refused with a reason on err; the last falls below the minimum of 0 for
    // --steps.
    const std::vector<Args> bad = {
        {},                              // no file
        {"a.fnk", "b.fnk"},              // two files
        {"--steps"},                     // value missing
        {"--quiet=1", "a.fnk"},          // a flag with a value
        {"--speed", "3", "a.fnk"},       // unknown
        {"--ad0", "256", "a.fnk"},       // out of range
        {"--steps", "-1", "a.fnk"},
    };
    for (const Args& args : bad) {
        std::ostringstream err;
        EXPECT_FALSE(ParseRunOptions(args, err)) << ::testing::PrintToString(args);
        EXPECT_FALSE(err.str().empty());
    }
    std::ostringstream err;
    // After "--", a dash-led argument is taken as the program file.
    const std::optional<RunOptions> odd = ParseRunOptions({"--", "--odd-name.fnk"}, err);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->file, "--odd-name.fnk");
}

// Text typed by the user comes back short and with its control bytes written out.
TEST(Options, ErrorsQuoteUserTextBounded) {
    // Both quoted forms keep the first 200 bytes of the user's text, then an ellipsis. The option
    // name keeps 7 bytes of "--speed", 10 bytes with their control bytes written as \x escapes,
    // and 183 x's. A value keeps the 10 bytes and 190 x's.
    const std::string junk = std::string("\x1b]0;owned\x07") + std::string(100'000, 'x');
    const std::string quoted = "\\x1B]0;owned\\x07" + std::string(190, 'x') + "\u2026";
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--speed" + junk, "a.fnk"}, "tarnwick-cli run: unknown option '--speed\\x1B]0;owned\\x07" + std::string(183, 'x') + "\u2026'\n"},
        {{"--ad0", junk, "a.fnk"}, "tarnwick-cli: --ad0: '" + quoted + "' is not a number from 0 to 255\n"},
        {{"--at", junk, "a.fnk"}, "tarnwick-cli: --at: '" + quoted + "' is not STEP:Dk=high, low or open (STEP from 1, k 0..7)\n"},
    };
    for (const auto& [args, message] : cases) {
        std::ostringstream err;
        EXPECT_FALSE(ParseRunOptions(args, err));
        EXPECT_EQ(err.str(), message);
    }
}

}  // namespace
}  // namespace tarnwick::cli

// Outside the anonymous namespace, so Dispatch is named in full; --version prints the name and
// TARNWICK_VERSION, and the --help listing must mention the version option and the ports and
// monitor summaries.
TEST(Dispatch, VersionIsPrintedAndListed) {
    std::ostringstream out, err;
    EXPECT_EQ(tarnwick::cli::Dispatch({"--version"}, out, err), 0);
    EXPECT_EQ(out.str(), std::string("tarnwick-cli ") + TARNWICK_VERSION + "\n");
    out.str("");
    EXPECT_EQ(tarnwick::cli::Dispatch({"--help"}, out, err), 0);
    for (const char* listed : {"--version", "ports [--json]", "monitor --port NAME"})
        EXPECT_NE(out.str().find(listed), std::string::npos) << listed;
}
