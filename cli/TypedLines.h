#pragma once
// The lines typed into monitor, and the number each one holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::cli {

struct TypedLine {
    std::string text;  // without its line end; only the beginning when cut
    bool cut = false;  // longer than any number: too long to keep whole
};

// Input cut into lines at LF, a CR before it dropped. A line is kept only up
// to kLongest bytes, so that input without line ends cannot fill memory.
class TypedLines {
public:
    static constexpr std::size_t kLongest = 1024;

    // The lines that `bytes` completes.
    std::vector<TypedLine> Feed(std::string_view bytes);
    // At the end of the input: the last line when it had no line end.
    std::optional<TypedLine> Finish();

private:
    TypedLine pending_;
};

// The number a typed line holds, read as the value entry's strict reading
// reads it (see ReadNumberStrictly), or why it is refused:
// "\"abc\" is an invalid integer".
struct TypedNumber {
    std::optional<int32_t> value;
    std::string refusal;
};
TypedNumber ReadTypedNumber(const TypedLine& line);

}  // namespace tarnwick::cli
