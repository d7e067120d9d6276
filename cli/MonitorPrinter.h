#pragma once
// What monitor prints of the board's bytes: as they are, a CR ending a
// line (or every byte as two hex digits), each line stamped with the
// milliseconds since the start when asked.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace tarnwick::cli {

class MonitorPrinter {
public:
    MonitorPrinter(std::ostream& out, bool hex, bool timestamps) : out_(out), hex_(hex), timestamps_(timestamps) {}

    // Bytes from the board, received `ms` milliseconds after the start;
    // written to the stream in one piece.
    void Print(std::string_view bytes, int64_t ms);
    // Ends an unfinished line (at the end of the output).
    void Finish();

private:
    std::ostream& out_;
    bool hex_, timestamps_;
    bool atLineStart_ = true;
    bool atHexStart_ = true;
    std::string text_;  // kept between calls so that its memory is reused
};

}  // namespace tarnwick::cli
