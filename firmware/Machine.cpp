// The instruction set: one dispatch over the opcode, as the simulator's.
// n is the operand byte; results wrap modulo 256, compares are unsigned.
#include "firmware/Machine.h"

#include "firmware/Adc.h"
#include "firmware/Opcodes.h"
#include "firmware/Pins.h"
#include "firmware/Pwm.h"
#include "firmware/Uart.h"

namespace tarnwick {
namespace firmware {

namespace {

constexpr uint8_t kBuiltInSubroutine = 247;

inline uint8_t& Bm(Machine& m) { return m.b[m.m & 15]; }  // m above 15: B(m mod 16)

inline void ApplyPort(const Machine& m) { pins::Apply(m.pout, m.pdir, m.pullup); }

}  // namespace

void Reset(Machine& m) {
    m.pc = 0;
    m.sp = 0;
    m.a = 0;
    m.c = 0;
    m.d = 0;
    m.pout = 0;
    m.pdir = 0;
    m.pullup = 0;
    ApplyPort(m);
}

StepResult Step(Machine& m) {
    const uint8_t pc = m.pc;
    const uint8_t n = m.arg[pc];
    // The address that runs next; above m.end it has left the program.
    uint16_t next = uint16_t(pc + 1);
    StepResult result{StepEnd::Next, 0};
    switch (m.code[pc]) {
    case op::SetA: m.a = n; break;
    case op::SetB0: m.b[0] = n; break;
    case op::SetC: m.c = n; break;
    case op::SetD: m.d = n; break;
    case op::SetPout: m.pout = n; ApplyPort(m); break;
    case op::SetPdir: m.pdir = n; ApplyPort(m); break;
    case op::SetPullup: m.pullup = n; ApplyPort(m); break;
    case op::DisplayA: m.pullup &= uint8_t(~n); ApplyPort(m); break;  // no display: as the simulator
    case op::SetPwm1: pwm::Set1(n); break;
    case op::SetPwm2: pwm::Set2(n); break;
    case op::AndN: m.a &= n; break;
    case op::OrN: m.a |= n; break;
    case op::DelayMs: result = {StepEnd::Delay, n}; break;
    case op::DelayS: result = {StepEnd::Delay, uint32_t(n) * 1000}; break;
    case op::DelayMin: result = {StepEnd::Delay, uint32_t(n) * 60000}; break;
    case op::OnLoHiGoto:
    case op::OnHiLoGoto: {
        // Waits while D0 is at the waiting level, jumps once it has changed;
        // reached at the firing level without having waited, falls through.
        const bool high = pins::ReadD0();
        const bool firing = m.code[pc] == op::OnLoHiGoto ? high : !high;
        if (!firing) {
            m.edgeArmed = true;
            next = pc;
        } else if (m.edgeArmed) {
            next = n;
            m.a = uint8_t(n - 1);
            m.b[0] = 1;
            m.edgeArmed = false;
        }
        break;
    }
    case op::Goto: next = n; break;
    case op::Gosub:
        if (n == kBuiltInSubroutine) {
            // Times how long D0 is high, in steps of a second (see the command reference).
            if (pins::ReadD0()) {
                m.a = uint8_t(m.a + 1 - m.imp);
                m.imp = 0;
                m.impDone = true;
                result = {StepEnd::Delay, 1000};
                next = pc;
            } else if (m.impDone) {
                m.impDone = false;
            } else if (m.imp > 20) {
                m.a = 0;
                m.imp = 0;
            } else {
                m.a = ++m.imp;
                result = {StepEnd::Delay, 250};
                next = pc;
            }
            break;
        }
        m.stack[m.sp++] = pc;
        if (n < m.end) next = n;  // strictly less: a call to the last address does not jump
        break;
    case op::IfAEqualBmGoto: if (m.a == Bm(m)) next = n; break;
    case op::IfAAboveBmGoto: if (m.a > Bm(m)) next = n; break;
    case op::IfABelowBmGoto: if (m.a < Bm(m)) next = n; break;
    case op::CCountGoto: if (m.c != 0) { --m.c; next = n; } break;
    case op::DCountGoto: if (m.d != 0) { --m.d; next = n; } break;
    case op::IncA: ++m.a; break;
    case op::DecA: --m.a; break;
    case op::AddBm: m.a += Bm(m); break;
    case op::SubBm: m.a -= Bm(m); break;
    case op::MulBm: m.a = uint8_t(m.a * Bm(m)); break;
    case op::DivBm: {
        const uint8_t divisor = Bm(m);
        m.a = divisor ? uint8_t(m.a / divisor) : 255;  // as the simulator: 255
        break;
    }
    case op::AndBm: m.a &= Bm(m); break;
    case op::OrBm: m.a |= Bm(m); break;
    case op::XorBm: m.a ^= Bm(m); break;
    case op::ShlA: m.a = uint8_t(m.a << 1); break;
    case op::ShrA: m.a >>= 1; break;
    case op::NotA: m.a = uint8_t(~m.a); break;
    case op::B0FromA: m.b[0] = m.a; break;
    case op::AFromB0: m.a = m.b[0]; break;
    case op::CFromA: m.c = m.a; break;
    case op::AFromC: m.a = m.c; break;
    case op::DFromA: m.d = m.a; break;
    case op::AFromD: m.a = m.d; break;
    case op::AFromBnPlus: m.bnAddress = m.n; m.a = m.ram[m.n++]; break;
    case op::BnPlusFromA: m.bnAddress = m.n; m.ram[m.n++] = m.a; break;
    case op::AFromAd0: m.a = adc::Read(0); break;
    case op::AFromAd1: m.a = adc::Read(1); break;
    case op::AFromAd2: m.a = adc::Read(2); break;
    case op::AFromPin: m.a = pins::Read(); break;
    case op::AFromPin0: m.a = pins::Read() & 1; break;
    case op::InputA: m.a = m.inputValue; break;
    case op::PrintA: uart::SendDecimalLine(m.a); break;
    case op::Pwm1FromA: pwm::Set1(m.a); break;
    case op::Pwm2FromA: pwm::Set2(m.a); break;
    case op::PoutFromA: m.pout = m.a; ApplyPort(m); break;
    case op::Return: next = uint16_t(m.stack[--m.sp] + 1); break;
    case op::End: m.pc = 0; return {StepEnd::Stop, 0};
    case op::SetM: m.m = n; break;
    case op::AFromN: m.a = m.n; break;
    case op::NFromA: m.n = m.a; break;
    case op::AFromM: m.a = m.m; break;
    case op::MFromA: m.m = m.a; break;
    case op::AFromBm: m.a = Bm(m); break;
    case op::BmFromA: Bm(m) = m.a; break;
    case op::AFromInX: {
        const uint8_t x = n & 31;  // bits 8..31 are no pins: 0
        m.a = x < 8 ? uint8_t(pins::Read() & (1 << x)) : 0;
        break;
    }
    case op::SetN: m.n = n; break;
    case op::OutXFromA: {
        // The other bits come from the pins, not from the old pout.
        const uint8_t x = n & 31;
        const uint8_t bit = x < 8 ? uint8_t(1 << x) : 0;
        const uint8_t levels = pins::Read();
        m.pout = m.a ? uint8_t(levels | bit) : uint8_t(levels & ~bit);
        ApplyPort(m);
        break;
    }
    case op::ShrAX: {
        const uint8_t x = n & 31;
        m.a = x < 8 ? uint8_t(m.a >> x) : 0;
        break;
    }
    case op::ShlAX: {
        const uint8_t x = n & 31;
        m.a = x < 8 ? uint8_t(m.a << x) : 0;
        break;
    }
    default: break;  // "Delay µs", "Nop" and every unassigned code
    }
    if (result.end == StepEnd::Delay && result.delayMs == 0) result.end = StepEnd::Stop;  // a delay of 0 never ends
    if (next > m.end) {
        // Off the end: a delay already begun still runs, then address 0 follows.
        m.pc = 0;
        if (result.end == StepEnd::Next) result.end = StepEnd::Stop;
        return result;
    }
    m.pc = uint8_t(next);
    return result;
}

}  // namespace firmware
}  // namespace tarnwick
