// Label resolution: every label's address from the listing, then every
// jump line's operand from the labels.
#include "model/CommandTable.h"
#include "model/LabelNumber.h"
#include "model/LineRules.h"
#include "model/ParseNumber.h"
#include "model/Program.h"

namespace tarnwick {

namespace {

const std::string kLabelStart = std::string(14, ' ') + "L";

// The text after `from` up to, but not including, the last character.
std::string NumberTextAfter(const std::string& line, size_t from) {
    if (from >= line.size()) return {};
    return line.substr(from, line.size() - 1 - from);
}

bool IsLabelLine(const std::string& line) { return line.compare(0, kLabelStart.size(), kLabelStart) == 0; }

bool IsJumpLine(const std::string& line) {
    const int32_t opcode = ParseNumber(line.substr(0, 4));
    return opcode >= 0 && opcode <= 0xFF && IsJump(Op(opcode));
}

// A Gosub into the built-in subroutines 0xF0..0xFF, as the editor writes it.
bool CallsBuiltInSubroutine(const std::string& line) {
    static const std::string prefix = CodeText(Op::Gosub) + "F";
    return line.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void Program::LabelKorrektur() {
    const size_t last = lines.empty() ? 0 : lines.size() - 1;

    uint32_t address = 0;
    for (size_t i = 1; i < last; ++i) {
        const std::string& line = lines[i];
        if (HasCodePrefix(line)) ++address;
        if (IsLabelLine(line))
            LabelTable[ReadLabelNumber(NumberTextAfter(line, kLabelStart.size()))] = static_cast<uint8_t>(address);
    }

    for (size_t i = 1; i < last; ++i) {
        const std::string& line = lines[i];
        // A Gosub into the built-in subroutines keeps its operand for good.
        if (!IsJumpLine(line) || CallsBuiltInSubroutine(line)) continue;
        const size_t l = line.find('L');
        const std::string numberText = l == std::string::npos ? std::string() : NumberTextAfter(line, l + 1);
        const std::string operand = HexByte(LabelTable[ReadLabelNumber(numberText)]);
        // Only a line whose operand changes is written (and becomes part of the change).
        if (line.size() >= 6 && line.compare(4, 2, operand) == 0) continue;
        RewriteLine(i, line.substr(0, 4) + operand + (line.size() > 6 ? line.substr(6) : std::string()));
    }
}

}  // namespace tarnwick
