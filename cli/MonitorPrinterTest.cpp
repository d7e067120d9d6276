// What monitor prints of the board's bytes, and how it reads typed lines:
// plain functions, no port.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/MonitorPrinter.h"
#include "cli/TypedLines.h"

namespace tarnwick::cli {
namespace {

TEST(MonitorPrinter, LinesEndAtCrStampedWhereTheyBegin) {
    struct Chunk {
        std::string bytes;
        int64_t ms;
    };
    struct Case {
        bool hex, timestamps;
        std::vector<Chunk> chunks;
        std::string printed;
    };
    // The third case stamps a line from the chunk where it began: "2" at 5 ms and "3" at 9 ms
    // share "[5 ms]", and Finish ends the open "4". An empty chunk list prints nothing, since
    // Finish adds a newline only mid-line.
    const Case cases[] = {
        {false, false, {{"42\r7", 0}}, "42\n7\n"},
        {false, false, {{"a\r\nb\x1b", 0}}, "a\n\nb\x1b\n"},  // bytes as they are, only CR ends a line
        {false, true, {{"1\r2", 5}, {"3\r", 9}, {"4", 12}}, "[5 ms] 1\n[5 ms] 23\n[12 ms] 4\n"},
        {true, true, {{std::string("p\x00\xff\r", 4), 5}, {"A", 150}}, "[5 ms] 70 00 ff 0d\n[150 ms] 41\n"},
        {true, false, {{"I", 0}, {"J\r", 1}}, "49 4a 0d\n"},
        {false, true, {}, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        MonitorPrinter printer(out, c.hex, c.timestamps);
        for (const Chunk& chunk : c.chunks) printer.Print(chunk.bytes, chunk.ms);
        printer.Finish();
        EXPECT_EQ(out.str(), c.printed);
    }
}

// Feed returns only complete lines, and "\r\n" ends "2" without leaving the CR in its text. The
// partial "0x1" is held until Finish, and a second Finish returns nothing.
TEST(TypedLines, CutAtLineFeedsAcrossReads) {
    TypedLines typed;
    EXPECT_TRUE(typed.Feed("1").empty());
    const std::vector<TypedLine> lines = typed.Feed("2\r\n\n0x1");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "12");
    EXPECT_EQ(lines[1].text, "");
    const std::optional<TypedLine> last = typed.Finish();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text, "0x1");
    EXPECT_FALSE(typed.Finish()) << "nothing left";
}

TEST(TypedLines, ALineWithoutEndKeepsOnlyItsBeginning) {
    TypedLines typed;
    // A line three times kLongest long with no line feed keeps only its first kLongest bytes and
    // is marked cut. The "5" that follows is still read normally.
    const std::string flood(3 * TypedLines::kLongest, '7');
    EXPECT_TRUE(typed.Feed(flood).empty());
    const std::vector<TypedLine> lines = typed.Feed("\n5\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[0].text.size(), TypedLines::kLongest);
    EXPECT_FALSE(ReadTypedNumber(lines[0]).value) << "a cut line is no number, whatever its beginning";
    EXPECT_EQ(ReadTypedNumber(lines[1]).value, 5);
}

// A 0x prefix and a minus sign are accepted. A refusal quotes the text and shows a control byte
// escaped, as \x1B.
TEST(TypedLines, NumbersAsTheStrictReadingReadsThem) {
    EXPECT_EQ(ReadTypedNumber({"0x10"}).value, 16);
    EXPECT_EQ(ReadTypedNumber({"-1"}).value, -1);
    const TypedNumber refused = ReadTypedNumber({"12abc"});
    EXPECT_FALSE(refused.value);
    EXPECT_EQ(refused.refusal, "\"12abc\" is an invalid integer");
    EXPECT_EQ(ReadTypedNumber({std::string("1\x1b", 2)}).refusal, "\"1\\x1B\" is an invalid integer");
}

}  // namespace
}  // namespace tarnwick::cli
