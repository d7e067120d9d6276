// The number reader on any text: operand fields, label numbers, values for
// the board and listing lines read from files all go through it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "model/LabelNumber.h"
#include "model/ParseNumber.h"
#include "model/QuoteText.h"

using namespace tarnwick;

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool HexForm(const std::string& upper) { return upper.size() > 2 && upper[0] == '0' && upper[1] == 'X'; }

// The value, or the error's text with a leading '!'.
std::string Outcome(const std::string& text) {
    try {
        return std::to_string(ParseNumber(text));
    } catch (const ConversionError& e) {
        return std::string("!") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string upper = Upper(text);

    const std::string outcome = Outcome(text);
    if (outcome[0] == '!') {
        // Only the "0x" form fails, and it quotes what it read as "$…".
        FUZZ_CHECK(HexForm(upper));
        // The text is quoted bounded, with control bytes written out.
        const std::string message = "\"" + QuoteText("$" + upper.substr(2)) + "\" is an invalid integer";
        FUZZ_CHECK(outcome == "!" + message);
    } else {
        // Whatever it gave reads back the same from its decimal text.
        FUZZ_CHECK(Outcome(outcome) == outcome);
    }
    // The strict reading takes only what ParseNumber reads the same.
    if (const std::optional<int32_t> strict = ReadNumberStrictly(text)) FUZZ_CHECK(outcome == std::to_string(*strict));
    // Letter case never matters.
    FUZZ_CHECK(Outcome(Lower(text)) == outcome);

    // The plain syntax: StrToInt fails exactly where it reads nothing.
    const std::optional<int32_t> plain = ReadPlainInteger(text);
    try {
        const int32_t strict = StrToInt(text);
        FUZZ_CHECK(plain && strict == *plain);
    } catch (const ConversionError&) {
        FUZZ_CHECK(!plain);
    }

    // A label number lies in 0..255 or is refused.
    try {
        const uint8_t label = ReadLabelNumber(text);
        FUZZ_CHECK(plain && *plain == label);
    } catch (const ConversionError&) {
        FUZZ_CHECK(!plain || !IsLabelNumber(*plain));
    }
    return 0;
}
