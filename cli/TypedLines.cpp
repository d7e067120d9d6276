/*
 * Splits input into lines across Feed calls, with the unfinished line kept in pending_ between
 * calls; Finish hands over a last line that had no LF.
 */
#include "cli/TypedLines.h"

#include "model/ParseNumber.h"

namespace tarnwick::cli {

std::vector<TypedLine> TypedLines::Feed(std::string_view bytes) {
    std::vector<TypedLine> lines;
    for (const char c : bytes) {
        if (c == '\n') {
            // Only a CR that is the last kept byte goes; the CR of a cut line lies past kLongest
            // and was never kept.
            if (!pending_.text.empty() && pending_.text.back() == '\r') pending_.text.pop_back();
            lines.push_back(std::move(pending_));
            pending_ = {};
        } else if (pending_.text.size() < kLongest) {
            pending_.text.push_back(c);
        } else {
            pending_.cut = true;
        }
    }
    return lines;
}

std::optional<TypedLine> TypedLines::Finish() {
    if (pending_.text.empty() && !pending_.cut) return std::nullopt;
    TypedLine last = std::move(pending_);
    pending_ = {};
    return last;
}

TypedNumber ReadTypedNumber(const TypedLine& line) {
    // A cut line is refused even when its kept start reads as a number.
    if (!line.cut)
        if (const std::optional<int32_t> value = ReadNumberStrictly(line.text)) return {value, {}};
    return {std::nullopt, ConversionError(line.text).what()};
}

}  // namespace tarnwick::cli
