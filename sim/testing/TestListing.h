#pragma once
// Listings for the tests: header, the given lines, footer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/Opcode.h"
#include "model/Program.h"

namespace tarnwick::test {

// An instruction word: opcode in the high byte, operand in the low byte.
constexpr uint16_t Word(Op op, uint8_t n = 0) { return uint16_t(unsigned(op) << 8 | n); }

// An instruction line as the editor writes it (the caption does not matter
// to the simulator).
inline std::string Instruction(uint16_t word) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X  ", word);
    return std::string(buf) + "op";
}

inline std::vector<std::string> Listing(const std::vector<std::string>& body) {
    std::vector<std::string> lines{kHeader};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(kFooter);
    return lines;
}

inline std::vector<std::string> ProgramOf(const std::vector<uint16_t>& words) {
    std::vector<std::string> body;
    for (uint16_t w : words) body.push_back(Instruction(w));
    return Listing(body);
}

}  // namespace tarnwick::test
