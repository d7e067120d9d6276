/*
 * Implements the listing's line rules. Each rule compares a line's first characters with blanks
 * through CompareBytes, so short lines and bytes above 0x7F order predictably. The two walks over
 * a listing skip its first and last line. HexByte and the echo helpers format numbers for listing
 * lines and upload text.
 */
#include "model/LineRules.h"

#include "model/ParseNumber.h"

namespace tarnwick {

std::string HexByte(uint8_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    // High nibble first: 0xF5 gives "F5".
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

int CompareBytes(const std::string& a, const std::string& b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool CountsAsInstruction(const std::string& line) {
    // substr yields at most two characters: "A" counts because 'A' is above the blank, while " "
    // is a prefix of "  " and therefore smaller, so it does not count.
    return CompareBytes(line.substr(0, 2), "  ") > 0;
}

bool HasCodePrefix(const std::string& line) { return line.starts_with("0x"); }

bool CarriesWord(const std::string& line) {
    // A line of six blanks followed by anything equals the blanks and carries no word; "   123"
    // exceeds them at '1' and does.
    return CompareBytes(line.substr(0, 6), "      ") > 0;
}

int32_t InstructionWord(const std::string& line) {
    return ParseNumber(line.substr(0, 6));
}

int32_t CountInstructions(const std::vector<std::string>& lines) {
    int32_t count = 0;
    // Writing i + 1 < size avoids the unsigned underflow of size - 1, so an empty or one-line
    // listing examines nothing.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (CountsAsInstruction(lines[i])) ++count;
    return count;
}

void ForEachInstructionWord(const std::vector<std::string>& lines, const std::function<void(int32_t)>& use) {
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (CarriesWord(lines[i])) use(InstructionWord(lines[i]));
}

// char + std::string yields a string, so 'N' and 12 give "N12  ".
std::string CountEcho(char letter, int32_t count) { return letter + std::to_string(count) + "  "; }

std::string WordEcho(int32_t word) { return std::to_string(word) + " "; }

}  // namespace tarnwick
