#pragma once
// The byte-code machine: the same registers, memories and instruction set
// as the simulator, in one struct, stepped by one dispatch over the opcode.
#include <stdint.h>

namespace tarnwick {
namespace firmware {

struct Machine {
    // Program memory: opcode and operand at each of the 256 addresses.
    uint8_t code[256];
    uint8_t arg[256];
    uint8_t end;  // last valid address
    uint8_t pc;   // the instruction the next step executes

    uint8_t a;
    uint8_t b[16];  // B0..B15; Bm is b[m mod 16]
    uint8_t c;
    uint8_t d;
    uint8_t n;
    uint8_t m;

    uint8_t ram[256];  // the "[Bn+]" data memory
    uint8_t bnAddress;

    uint8_t stack[256];  // a ring; sp is the next free entry
    uint8_t sp;

    uint8_t imp;  // built-in subroutine 247
    bool impDone;
    bool edgeArmed;

    uint8_t inputValue;  // what "Input A" reads: the last value line

    // Port registers as the program writes them; bit k belongs to pin Dk.
    uint8_t pout;
    uint8_t pdir;
    uint8_t pullup;
};

// What a step leaves for the main loop to do.
enum class StepEnd : uint8_t {
    Next,   // go on with the next step
    Delay,  // wait delayMs first
    Stop,   // End, off the end of the program, or a delay of 0
};

struct StepResult {
    StepEnd end;
    uint32_t delayMs;
};

// Executes the instruction at m.pc and moves m.pc on. Running off the end
// sets m.pc to 0: the machine stops there, unless the step started a delay,
// after which it goes on from address 0 (as the simulator's step timer does).
StepResult Step(Machine& m);

// The state every start begins from: address 0, stack empty, A, C, D and
// the port registers 0. B, n, m, the data memory and the flags keep their
// values, as they do in the simulator.
void Reset(Machine& m);

}  // namespace firmware
}  // namespace tarnwick
