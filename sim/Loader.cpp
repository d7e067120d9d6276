// Instruction words into program memory: from a list of words, or from the
// editor's listing ("simulate").
#include "model/LineRules.h"
#include "sim/Simulator.h"

namespace tarnwick {

void Simulator::LoadWords(const std::vector<uint16_t>& words) {
    uint8_t address = 0;  // wraps: a 257th word overwrites address 0
    for (uint16_t word : words) StoreWord(address++, word);
    m.SimEnd = uint8_t(words.size() - 1);
    m.SimPC = 0;
}

ListingLoad Simulator::LoadListing(const std::vector<std::string>& lines) {
    ListingLoad load;
    load.programLength = CountInstructions(lines);
    // The same echo a Run upload leaves in the terminal line.
    load.echo = CountEcho('p', load.programLength);
    uint8_t address = 0;
    try {
        ForEachInstructionWord(lines, [&](int32_t word) {
            load.echo += WordEcho(word);
            StoreWord(address++, word);
        });
    } catch (const ConversionError& e) {
        load.failure = e;
        return load;
    }
    m.SimEnd = uint8_t(load.programLength - 1);
    m.SimPC = 0;
    return load;
}

}  // namespace tarnwick
