// The editor's "simulate": the listing's instruction words into memory.
#include "model/LineRules.h"
#include "model/ParseNumber.h"
#include "sim/Simulator.h"

namespace tarnwick {

int32_t Simulator::LoadListing(const std::vector<std::string>& lines) {
    hooks_.ShowSimulator();
    programLength_ = CountInstructions(lines);
    // The same echo a Run upload leaves in Edit8.
    std::string echo = CountEcho('p', programLength_);
    uint8_t address = 0;  // wraps: a 257th word overwrites address 0
    try {
        ForEachInstructionWord(lines, [&](int32_t word) {
            echo += WordEcho(word);
            m.SimCode[address] = uint8_t(uint32_t(word) >> 8);
            m.SimArg[address] = uint8_t(word);
            ++address;
        });
    } catch (const ConversionError&) {
        hooks_.SetEdit8(echo);
        throw;
    }
    hooks_.SetEdit8(echo);
    m.SimEnd = uint8_t(programLength_ - 1);
    m.SimPC = 0;
    return programLength_;
}

}  // namespace tarnwick
