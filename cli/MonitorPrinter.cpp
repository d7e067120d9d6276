/*
 * Turns chunks of board bytes into text. The flags atLineStart_ and atHexStart_ carry over between
 * Print calls, so a line split across chunks gets one stamp, taken from the chunk where it began.
 * Finish closes any open line and flushes.
 */
#include "cli/MonitorPrinter.h"

#include "link/WireProtocol.h"

namespace tarnwick::cli {

void MonitorPrinter::Print(std::string_view bytes, int64_t ms) {
    static const char kHex[] = "0123456789abcdef";
    std::string stamp;
    if (timestamps_) stamp.append("[").append(std::to_string(ms)).append(" ms] ");
    text_.clear();
    for (const char c : bytes) {
        if (atLineStart_) text_ += stamp;
        atLineStart_ = false;
        const auto byte = static_cast<unsigned char>(c);
        if (hex_) {
            if (!atHexStart_) text_ += ' ';
            text_ += kHex[byte >> 4];
            text_ += kHex[byte & 15];
            atHexStart_ = false;
        } else if (c != wire::kLineEnd) {
            text_ += c;
        }
        // In both modes a CR ends the output line. In hex mode it is first shown as "0d", so the
        // newline comes after its digits.
        if (c == wire::kLineEnd) {
            text_ += '\n';
            atLineStart_ = atHexStart_ = true;
        }
    }
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
}

void MonitorPrinter::Finish() {
    if (!atLineStart_) out_ << '\n';
    atLineStart_ = atHexStart_ = true;
    out_.flush();
}

}  // namespace tarnwick::cli
