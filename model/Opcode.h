#pragma once
// The instruction set's opcodes and the command buttons' Tags. These enums
// are the one source of both numbers: the command table, label resolution,
// the simulator's dispatch and the tests are built on them.
#include <stdint.h>  // the board's firmware (C++14, no standard library) includes this file too

namespace tarnwick {

// Gosub to this address runs the built-in subroutine that counts the
// seconds D0 is high, instead of jumping there.
constexpr uint8_t kBuiltInSubroutine = 247;

// The high byte of an instruction word; the low byte is the operand n (a
// number, a bit number x or a jump target L).
enum class Op : uint8_t {
    SetA = 0x01,           // A = n
    SetB0 = 0x02,          // B0 = n
    SetC = 0x03,           // C = n
    SetD = 0x04,           // D = n
    SetPout = 0x08,        // Pout = n
    SetPdir = 0x09,        // Pdir = n
    SetPullup = 0x0A,      // Pullup = n
    DisplayA = 0x0B,       // display A, Pos: n
    SetPwm1 = 0x10,        // PWM1 = n
    SetPwm2 = 0x11,        // PWM2 = n
    AndN = 0x12,           // A = A AND n
    OrN = 0x13,            // A = A OR n
    DelayUs = 0x18,        // Delay µs = n
    DelayMs = 0x19,        // Delay ms = n
    DelayS = 0x1A,         // Delay s = n
    DelayMin = 0x1B,       // Delay min = n
    OnLoHiGoto = 0x1E,     // first of the jumps
    OnHiLoGoto = 0x1F,
    Goto = 0x20,
    Gosub = 0x21,
    IfAEqualBmGoto = 0x22,
    IfAAboveBmGoto = 0x23,
    IfABelowBmGoto = 0x24,
    CCountGoto = 0x25,     // C*Goto L
    DCountGoto = 0x26,     // D*Goto L, last of the jumps
    IncA = 0x28,
    DecA = 0x29,
    AddBm = 0x2A,
    SubBm = 0x2B,
    MulBm = 0x2C,
    DivBm = 0x2D,
    AndBm = 0x2E,
    OrBm = 0x2F,
    XorBm = 0x30,
    ShlA = 0x31,           // A = A Shl 1
    ShrA = 0x32,           // A = A Shr 1
    NotA = 0x33,
    B0FromA = 0x34,
    AFromB0 = 0x35,
    CFromA = 0x36,
    AFromC = 0x37,
    DFromA = 0x38,
    AFromD = 0x39,
    AFromBnPlus = 0x3A,    // A = [Bn+]
    BnPlusFromA = 0x3B,    // [Bn+] = A
    AFromAd0 = 0x3C,
    AFromAd1 = 0x3D,
    AFromAd2 = 0x3E,
    AFromPin = 0x3F,
    AFromPin0 = 0x40,
    InputA = 0x41,
    PrintA = 0x42,
    Pwm1FromA = 0x43,
    Pwm2FromA = 0x44,
    PoutFromA = 0x45,
    Return = 0x48,
    End = 0x49,
    Nop = 0x4A,
    SetM = 0x50,           // m = n
    AFromN = 0x51,
    NFromA = 0x52,
    AFromM = 0x53,
    MFromA = 0x54,
    AFromBm = 0x55,
    BmFromA = 0x56,
    AFromInX = 0x57,       // A = in x
    SetN = 0x58,           // n = n
    OutXFromA = 0x59,      // A = out x
    ShrAX = 0x5A,          // A = A shr x
    ShlAX = 0x5B,          // A = A shl x
};

// Label resolution rewrites the operand of exactly these opcodes.
constexpr bool IsJump(Op op) { return op >= Op::OnLoHiGoto && op <= Op::DCountGoto; }

// The command buttons, by Tag: the row of the command table each presses.
// Label and Remark have no opcode; every other Tag has the opcode of the
// same name.
enum class Tag : int {
    SetA, SetB0, SetC, SetD, SetPout, SetPdir, SetPullup, DisplayA,
    SetPwm1, SetPwm2, AndN, OrN, DelayUs, DelayMs, DelayS, DelayMin,
    Label, Goto, Gosub, IfAEqualBmGoto, IfAAboveBmGoto, IfABelowBmGoto, CCountGoto, DCountGoto,
    IncA, DecA, AddBm, SubBm, MulBm, DivBm, AndBm, OrBm,
    XorBm, ShlA, ShrA, NotA, B0FromA, AFromB0, CFromA, AFromC,
    DFromA, AFromD, AFromBnPlus, BnPlusFromA, AFromAd0, AFromAd1, AFromAd2, AFromPin,
    AFromPin0, InputA, PrintA, Pwm1FromA, Pwm2FromA, PoutFromA, Return, End,
    Nop, Remark, SetM, AFromN, NFromA, AFromM, MFromA, AFromBm,
    BmFromA, AFromInX, SetN, OutXFromA, ShrAX, ShlAX, OnLoHiGoto, OnHiLoGoto,
};

constexpr int kCommandCount = 72;
static_assert(int(Tag::OnHiLoGoto) + 1 == kCommandCount, "one Tag per command button");

// The button's Tag number, as the windows and the listing's entry use it.
constexpr int TagNumber(Tag tag) { return int(tag); }

}  // namespace tarnwick
