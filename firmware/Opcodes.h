/*
 * Names each opcode byte that the machine compares with the high byte of a program word; the
 * operand is the low byte (Main stores WordValue >> 8 in code and the low byte in arg). The codes
 * come in blocks of related commands with gaps between them, such as 0x05..0x07 and 0x0C..0x0F.
 */
#pragma once
// The opcodes, as the editor's command table assigns them (the high byte
// of an instruction word). Every other code does nothing.
#include <stdint.h>

namespace tarnwick {
namespace firmware {
namespace op {

constexpr uint8_t SetA = 0x01, SetB0 = 0x02, SetC = 0x03, SetD = 0x04;
constexpr uint8_t SetPout = 0x08, SetPdir = 0x09, SetPullup = 0x0A, DisplayA = 0x0B;
constexpr uint8_t SetPwm1 = 0x10, SetPwm2 = 0x11, AndN = 0x12, OrN = 0x13;
constexpr uint8_t DelayUs = 0x18, DelayMs = 0x19, DelayS = 0x1A, DelayMin = 0x1B;
// Both wait on D0. The tests show a jump once D0 changes level, and a fall-through when D0 already
// sits at the firing level at the start.
constexpr uint8_t OnLoHiGoto = 0x1E, OnHiLoGoto = 0x1F;
constexpr uint8_t Goto = 0x20, Gosub = 0x21;
constexpr uint8_t IfAEqualBmGoto = 0x22, IfAAboveBmGoto = 0x23, IfABelowBmGoto = 0x24;
constexpr uint8_t CCountGoto = 0x25, DCountGoto = 0x26;
constexpr uint8_t IncA = 0x28, DecA = 0x29, AddBm = 0x2A, SubBm = 0x2B, MulBm = 0x2C, DivBm = 0x2D;
constexpr uint8_t AndBm = 0x2E, OrBm = 0x2F, XorBm = 0x30, ShlA = 0x31, ShrA = 0x32, NotA = 0x33;
constexpr uint8_t B0FromA = 0x34, AFromB0 = 0x35, CFromA = 0x36, AFromC = 0x37, DFromA = 0x38, AFromD = 0x39;
constexpr uint8_t AFromBnPlus = 0x3A, BnPlusFromA = 0x3B;
constexpr uint8_t AFromAd0 = 0x3C, AFromAd1 = 0x3D, AFromAd2 = 0x3E, AFromPin = 0x3F, AFromPin0 = 0x40;
constexpr uint8_t InputA = 0x41, PrintA = 0x42, Pwm1FromA = 0x43, Pwm2FromA = 0x44, PoutFromA = 0x45;
constexpr uint8_t Return = 0x48, End = 0x49, Nop = 0x4A;
// The Bm forms index B by m mod 16: in the tests, m 20 writes 77 into B4, and m 4 then reads it
// back.
constexpr uint8_t SetM = 0x50, AFromN = 0x51, NFromA = 0x52, AFromM = 0x53, MFromA = 0x54;
constexpr uint8_t AFromBm = 0x55, BmFromA = 0x56, AFromInX = 0x57, SetN = 0x58, OutXFromA = 0x59;
// The operand is a shift count that may pass 7; the tests shift 0xB5 by 3, 9, 33 and 40.
constexpr uint8_t ShrAX = 0x5A, ShlAX = 0x5B;

}  // namespace op
}  // namespace firmware
}  // namespace tarnwick
