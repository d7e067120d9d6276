// The instruction set: one dispatch over the opcode in one loop, as the
// simulator's step has it. n is the operand byte; results wrap modulo
// 256, compares are unsigned. pc and A live in registers while it runs.
#include "firmware/Machine.h"

#include "firmware/Adc.h"
#include "model/Opcode.h"
#include "firmware/Pins.h"
#include "firmware/ProgramStore.h"
#include "firmware/Pwm.h"
#include "firmware/Uart.h"

namespace tarnwick {
namespace firmware {

Machine gMachine;

namespace {

Machine& m = gMachine;

inline uint8_t& Bm() { return m.b[m.m & 15]; }  // m above 15: B(m mod 16)

inline void ApplyPort() { pins::Apply(m.pout, m.pdir, m.pullup); }

// Bit x of the port, 0..31: bits 8..31 are no pins.
inline uint8_t BitOf(uint8_t n) {
    const uint8_t x = n & 31;
    return x < 8 ? uint8_t(1 << x) : 0;
}

}  // namespace

void Reset() {
    m.pc = 0;
    m.sp = 0;
    m.a = 0;
    m.c = 0;
    m.d = 0;
    m.pout = 0;
    m.pdir = 0;
    m.pullup = 0;
    ApplyPort();
}

RunEnd Run() {
    uint8_t pc = m.pc;
    uint8_t a = m.a;
    RunEnd end = RunEnd::Yield;
    uint8_t target;  // of a jump
    for (;;) {
        const uint8_t n = m.arg[pc];
        switch (Op(m.code[pc])) {
        case Op::SetA: a = n; break;
        case Op::SetB0: m.b[0] = n; break;
        case Op::SetC: m.c = n; break;
        case Op::SetD: m.d = n; break;
        case Op::SetPout: m.pout = n; ApplyPort(); break;
        case Op::SetPdir: m.pdir = n; ApplyPort(); break;
        case Op::SetPullup: m.pullup = n; ApplyPort(); break;
        case Op::DisplayA: m.pullup &= uint8_t(~n); ApplyPort(); break;  // no display: as the simulator
        case Op::SetPwm1: pwm::Set1(n); break;
        case Op::SetPwm2: pwm::Set2(n); break;
        case Op::AndN: a &= n; break;
        case Op::OrN: a |= n; break;
        case Op::DelayMs: m.delayMs = n; end = RunEnd::Delay; break;
        case Op::DelayS: m.delayMs = uint32_t(n) * 1000; end = RunEnd::Delay; break;
        case Op::DelayMin: m.delayMs = uint32_t(n) * 60000; end = RunEnd::Delay; break;
        case Op::OnLoHiGoto:
        case Op::OnHiLoGoto: {
            // Waits while D0 is at the waiting level, jumps once it has
            // changed; reached at the firing level without having waited,
            // falls through.
            const bool high = pins::ReadD0();
            const bool firing = Op(m.code[pc]) == Op::OnLoHiGoto ? high : !high;
            if (!firing) {
                m.edgeArmed = true;
                goto again;
            }
            if (!m.edgeArmed) break;
            a = uint8_t(n - 1);
            m.b[0] = 1;
            m.edgeArmed = false;
            target = n;
            goto jump;
        }
        case Op::Goto: target = n; goto jump;
        case Op::Gosub:
            if (n == kBuiltInSubroutine) {
                // Times how long D0 is high, in steps of a second (see the command reference).
                if (pins::ReadD0()) {
                    a = uint8_t(a + 1 - m.imp);
                    m.imp = 0;
                    m.impDone = true;
                    m.delayMs = 1000;
                    end = RunEnd::Delay;
                    goto again;
                }
                if (m.impDone) {
                    m.impDone = false;
                } else if (m.imp > 20) {
                    a = 0;
                    m.imp = 0;
                } else {
                    a = ++m.imp;
                    m.delayMs = 250;
                    end = RunEnd::Delay;
                    goto again;
                }
                break;
            }
            m.stack[m.sp++] = pc;
            if (n < m.end) {  // strictly less: a call to the last address does not jump
                target = n;
                goto jump;
            }
            break;
        case Op::IfAEqualBmGoto: if (a == Bm()) { target = n; goto jump; } break;
        case Op::IfAAboveBmGoto: if (a > Bm()) { target = n; goto jump; } break;
        case Op::IfABelowBmGoto: if (a < Bm()) { target = n; goto jump; } break;
        case Op::CCountGoto: if (m.c != 0) { --m.c; target = n; goto jump; } break;
        case Op::DCountGoto: if (m.d != 0) { --m.d; target = n; goto jump; } break;
        case Op::IncA: ++a; break;
        case Op::DecA: --a; break;
        case Op::AddBm: a += Bm(); break;
        case Op::SubBm: a -= Bm(); break;
        case Op::MulBm: a = uint8_t(a * Bm()); break;
        case Op::DivBm: {
            const uint8_t divisor = Bm();
            a = divisor ? uint8_t(a / divisor) : 255;  // as the simulator: 255
            break;
        }
        case Op::AndBm: a &= Bm(); break;
        case Op::OrBm: a |= Bm(); break;
        case Op::XorBm: a ^= Bm(); break;
        case Op::ShlA: a = uint8_t(a << 1); break;
        case Op::ShrA: a >>= 1; break;
        case Op::NotA: a = uint8_t(~a); break;
        case Op::B0FromA: m.b[0] = a; break;
        case Op::AFromB0: a = m.b[0]; break;
        case Op::CFromA: m.c = a; break;
        case Op::AFromC: a = m.c; break;
        case Op::DFromA: m.d = a; break;
        case Op::AFromD: a = m.d; break;
        case Op::AFromBnPlus: m.bnAddress = m.n; a = m.ram[m.n++]; break;
        case Op::BnPlusFromA: m.bnAddress = m.n; m.ram[m.n++] = a; break;
        case Op::AFromAd0: a = adc::Read(0); break;
        case Op::AFromAd1: a = adc::Read(1); break;
        case Op::AFromAd2: a = adc::Read(2); break;
        case Op::AFromPin: a = pins::Read(); break;
        case Op::AFromPin0: a = pins::Read() & 1; break;
        case Op::InputA: a = m.inputValue; break;
        case Op::PrintA: uart::SendDecimalLine(a); break;
        case Op::Pwm1FromA: pwm::Set1(a); break;
        case Op::Pwm2FromA: pwm::Set2(a); break;
        case Op::PoutFromA: m.pout = a; ApplyPort(); break;
        case Op::Return: {
            // Goes on after the Gosub whose address the ring gives back.
            const uint8_t from = m.stack[--m.sp];
            if (from >= m.end) goto off;
            target = uint8_t(from + 1);
            goto jump;
        }
        case Op::End: pc = 0; end = RunEnd::Stop; goto out;
        case Op::SetM: m.m = n; break;
        case Op::AFromN: a = m.n; break;
        case Op::NFromA: m.n = a; break;
        case Op::AFromM: a = m.m; break;
        case Op::MFromA: m.m = a; break;
        case Op::AFromBm: a = Bm(); break;
        case Op::BmFromA: Bm() = a; break;
        case Op::AFromInX: a = pins::Read() & BitOf(n); break;
        case Op::SetN: m.n = n; break;
        case Op::OutXFromA: {
            // The other bits come from the pins, not from the old pout.
            const uint8_t levels = pins::Read();
            m.pout = a ? uint8_t(levels | BitOf(n)) : uint8_t(levels & ~BitOf(n));
            ApplyPort();
            break;
        }
        case Op::ShrAX: { const uint8_t x = n & 31; a = x < 8 ? uint8_t(a >> x) : 0; break; }
        case Op::ShlAX: { const uint8_t x = n & 31; a = x < 8 ? uint8_t(a << x) : 0; break; }
        default: break;  // "Delay µs", "Nop" and every unassigned code
        }
        // On to the next address.
        if (pc >= m.end) goto off;
        ++pc;
        goto again;
    jump:
        if (target > m.end) goto off;
        pc = target;
    again:
        if (end != RunEnd::Yield) {
            // A delay of 0 never ends.
            if (m.delayMs == 0) end = RunEnd::Stop;
            goto out;
        }
        if (uart::Pending() || store::Wake()) goto out;
        continue;
    off:
        // Off the end: a delay already begun still runs, then address 0 follows.
        pc = 0;
        if (end == RunEnd::Yield || m.delayMs == 0) end = RunEnd::Stop;
        goto out;
    }
out:
    m.pc = pc;
    m.a = a;
    return end;
}

}  // namespace firmware
}  // namespace tarnwick
