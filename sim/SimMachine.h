#pragma once
// The simulated board: one set of byte values, alive for the whole run.
// Everything is 0 at process start; registers wrap modulo 256.
#include <array>
#include <cstdint>

namespace tarnwick {

struct SimMachine {
    // Instruction memory and program bounds.
    std::array<uint8_t, 256> SimCode{};
    std::array<uint8_t, 256> SimArg{};
    uint8_t SimEnd = 0;  // last valid address
    int32_t SimPC = 0;   // -1 only inside a step (End, jump to 0)

    // Registers.
    uint8_t SimA = 0;
    std::array<uint8_t, 16> SimB{};  // B0..B15
    uint8_t SimC = 0;
    uint8_t SimD = 0;
    uint8_t SimN = 0;
    uint8_t SimM = 0;

    // Data memory of the "[Bn+]" instructions.
    std::array<uint8_t, 256> SimRam{};
    uint8_t SimBnAddress = 0;

    // Return stack: a ring of 256 entries, SimSP the next free one.
    std::array<uint8_t, 256> SimStack{};
    uint8_t SimSP = 0;

    // Built-in subroutine 247, edge jumps, single-step mode.
    uint8_t SimImp = 0;
    bool SimImpDone = false;
    bool SimEdgeArmed = false;
    bool SimStepMode = false;

    // Low 8 bits of the last value entered in the editor's terminal.
    uint8_t SimInputValue = 0;

    // Port registers; bit k belongs to pin Dk.
    uint8_t SimPout = 0;
    uint8_t SimPdir = 0;
    uint8_t SimPullup = 0;
    // External pin levels from the check boxes: entry i is 0 or 1 << i.
    std::array<uint8_t, 8> PinHigh{};
    std::array<uint8_t, 8> PinLow{};
    // Derived by PortCheck only.
    uint8_t PortInput = 0;
    uint8_t PortOutput = 0;
    uint8_t PortValue = 0;

    // Analog inputs from the three sliders.
    uint8_t SimAD0 = 0;
    uint8_t SimAD1 = 0;
    uint8_t SimAD2 = 0;

    bool operator==(const SimMachine&) const = default;
};

}  // namespace tarnwick
