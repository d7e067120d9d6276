// The editor's "simulate": the listing's instruction words into memory.
#include "LineRules.h"
#include "ParseNumber.h"
#include "Simulator.h"

namespace tarnwick {

int32_t Simulator::LoadListing(const std::vector<std::string>& lines) {
    hooks_.ShowSimulator();
    programLength_ = CountInstructions(lines);
    const int32_t ProgramLength = programLength_;
    // The same echo a Run upload leaves in Edit8.
    std::string echo = "p";
    echo += std::to_string(ProgramLength) + "  ";
    uint8_t address = 0;  // wraps: a 257th word overwrites address 0
    try {
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            if (!CarriesWord(lines[i])) continue;
            const int32_t word = InstructionWord(lines[i]);
            echo += std::to_string(word) + " ";
            m.SimCode[address] = uint8_t(uint32_t(word) >> 8);
            m.SimArg[address] = uint8_t(word);
            ++address;
        }
    } catch (const ConversionError&) {
        hooks_.SetEdit8(echo);
        throw;
    }
    hooks_.SetEdit8(echo);
    m.SimEnd = uint8_t(ProgramLength - 1);
    m.SimPC = 0;
    return ProgramLength;
}

}  // namespace tarnwick
