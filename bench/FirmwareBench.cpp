// The board's firmware on a simulated ATmega328P at 16 MHz (simulated time,
// so the figures are the chip's, not this machine's): instructions per
// second for a mixed loop, and what receiving an upload costs the chip.
// Usage: firmware_bench
#include <cstdio>
#include <vector>

#include "firmware/testing/Atmega328p.h"
#include "firmware/testing/SimulatedBoard.h"
#include "firmware/testing/WirePort.h"
#include "model/Opcode.h"
#include "sim/testing/TestListing.h"

namespace {

using namespace tarnwick;
using namespace tarnwick::firmware::testing;

using test::Word;

// 100 rounds of arithmetic, a B register, the data memory, a compare, a
// subroutine and the loop counter, then Print A. The compare jumps to the
// next address either way, so every round runs the same 14 instructions.
const std::vector<uint16_t> kMixedLoop = {
    Word(Op::SetC, 100),                                                          // 0
    Word(Op::IncA), Word(Op::B0FromA), Word(Op::SetM, 3), Word(Op::BmFromA), Word(Op::XorBm),  // 1..5
    Word(Op::BnPlusFromA), Word(Op::AFromBnPlus), Word(Op::IfABelowBmGoto, 9),          // 6..8
    Word(Op::NotA), Word(Op::ShrA), Word(Op::Gosub, 15), Word(Op::CCountGoto, 1),          // 9..12
    Word(Op::PrintA), Word(Op::Goto, 0),                                             // 13, 14
    Word(Op::AddBm), Word(Op::Return),                                               // 15, 16
};
constexpr double kInstructionsPerPrint = 1 + 100 * 14 + 2;

void InstructionsPerSecond() {
    SimulatedBoard board;
    Upload(board, kMixedLoop, kBackToBack);
    board.RunMs(200);
    std::vector<uint64_t> prints;
    for (const OutputByte& b : board.OutputBytes())
        if (b.byte == '\r') prints.push_back(b.cycle);
    if (prints.size() < 3) {
        std::printf("mixed loop: too few prints\n");
        return;
    }
    const double cycles = double(prints.back() - prints[1]) / double(prints.size() - 2);
    std::printf("mixed loop: %.0f instructions a second (%.1f cycles an instruction, Print A included)\n",
                kInstructionsPerPrint * m328p::kClockHz / cycles, cycles / kInstructionsPerPrint);
}

// A 256-word program of 5-digit words, as uploads send it.
std::vector<uint16_t> FullProgram() {
    std::vector<uint16_t> words(255, Word(Op::IncA));
    words.push_back(Word(Op::End));
    return words;
}

// The cycles the chip is awake per word while an upload comes in, less
// what it spends awake anyway (the millisecond tick).
void LinkCost(const char* name, const UploadPacing& pacing) {
    SimulatedBoard idle;
    idle.RunMs(10);
    const uint64_t c0 = idle.Cycle(), s0 = idle.SleptCycles();
    idle.RunMs(1000);
    const double idleAwakePerCycle = double((idle.Cycle() - c0) - (idle.SleptCycles() - s0)) / double(idle.Cycle() - c0);

    SimulatedBoard board;
    board.RunMs(10);
    const std::vector<uint16_t> words = FullProgram();
    const uint64_t start = board.Cycle(), slept = board.SleptCycles();
    Upload(board, words, pacing);
    const double span = double(board.Cycle() - start);
    const double awake = span - double(board.SleptCycles() - slept) - idleAwakePerCycle * span;
    // How long after the last byte the program starts.
    const uint64_t lastByte = board.WireFreeAt();
    while (!board.Led() && board.Cycle() < lastByte + 100 * m328p::kCyclesPerMs) board.RunUntilCycle(board.Cycle() + 8);
    std::printf("%-13s %6.0f cycles awake per word (of the 16,000 in 1 ms), %.1f us from the last byte to the start, "
                "%llu overruns, largest backlog %u bytes\n",
                name, awake / double(words.size()), double(board.Cycle() - lastByte) / (m328p::kCyclesPerMs / 1000.0),
                static_cast<unsigned long long>(board.Overruns()), board.MaxBacklog());
}

}  // namespace

int main() {
    InstructionsPerSecond();
    LinkCost("Run:", kRunPacing);
    LinkCost("EEPROM:", kEepromPacing);
    LinkCost("back to back:", kBackToBack);
    return 0;
}
