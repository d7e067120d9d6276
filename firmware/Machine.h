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

    uint32_t delayMs;  // the delay Run returned for
};

// The one machine of the board: a global, so that its fields have fixed
// addresses, which the AVR reaches faster than through a pointer.
extern Machine gMachine;

// Why Run returned.
enum class RunEnd : uint8_t {
    Yield,  // the board has other work: a byte came, or the EEPROM writer can go on
    Delay,  // wait m.delayMs, then run on
    Stop,   // End, off the end of the program, or a delay of 0
};

// Runs the program from gMachine.pc, one instruction after the other, until it
// stops or waits (delayMs), or the board has other work (then after at least one
// instruction). Running off the end sets m.pc to 0: the machine stops
// there, unless the last instruction began a delay, after which it goes on
// from address 0 (as the simulator's step timer does).
RunEnd Run();

// The state every start begins from: address 0, stack empty, A, C, D and
// the port registers 0. B, n, m, the data memory and the flags keep their
// values, as they do in the simulator.
void Reset();

}  // namespace firmware
}  // namespace tarnwick
