#include "model/QuoteText.h"

#include <gtest/gtest.h>

#include "model/LabelNumber.h"
#include "model/ParseNumber.h"

using tarnwick::QuoteText;

namespace {

const std::string kEllipsis = "\u2026";

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST(QuoteText, CutsAndEscapes) {
    struct Case {
        std::string text, quoted;
    } cases[] = {
        {"$1G", "$1G"},
        {"", ""},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n\x1b[2J\x7f", "tab\\x09here\\x0D\\x0A\\x1B[2J\\x7F"},
        {std::string(200, 'x'), std::string(200, 'x')},
        {std::string(201, 'x'), std::string(200, 'x') + kEllipsis},
        {std::string(50'000'000, '7'), std::string(200, '7') + kEllipsis},
        // A character is a whole UTF-8 sequence: none is cut in two.
        {Repeat("\u00b5", 250), Repeat("\u00b5", 200) + kEllipsis},
        // An escaped byte counts as the one character it stands for.
        {std::string(300, '\0'), Repeat("\\x00", 200) + kEllipsis},
        // Bytes of no UTF-8 character are written out, so the text stays
        // UTF-8: Latin-1, a stray continuation byte, a sequence cut short,
        // an overlong form, a surrogate, a code point above U+10FFFF.
        {"M\xfcller \xb5 \xe2\x82 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xf0\x9f\x98\x80",
         "M\\xFCller \\xB5 \\xE2\\x82 \\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 \xf0\x9f\x98\x80"},
        {std::string(199, 'x') + "\xe2\x82\xac\xe2", std::string(199, 'x') + "\u20ac" + kEllipsis},
    };
    for (const Case& c : cases) EXPECT_EQ(QuoteText(c.text), c.quoted) << c.text.substr(0, 40);
}

TEST(QuoteText, MessagesQuotingUserText) {
    // Short, ordinary texts are quoted exactly as typed.
    EXPECT_STREQ(tarnwick::ConversionError("$1G").what(), "\"$1G\" is an invalid integer");
    EXPECT_EQ(std::string(tarnwick::ConversionError(std::string("1\0 2", 4)).what()),
              "\"1\\x00 2\" is an invalid integer");
    // A label number text of a file line: the message stays short.
    try {
        tarnwick::ReadLabelNumber(std::string(1'000'000, '9'));
        FAIL() << "no error";
    } catch (const tarnwick::ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "\"" + std::string(200, '9') + kEllipsis + "\" is an invalid integer");
    }
}
