// The instruction set and the step that runs it. The dispatch is one switch
// over the opcode (n is the operand byte; results wrap modulo 256 and
// compares are unsigned). The step lives beside it so that the dispatch is
// inlined into the step and the step into the run loop: unwatched, a step is
// only the instruction and its advance.
#include "sim/Simulator.h"
#include "sim/VirtualClock.h"

namespace tarnwick {

void Simulator::ExecuteInstruction(uint8_t code, uint8_t n) {
    const unsigned x = n % 32u;  // bit number or shift count
    switch (Op(code)) {
    case Op::SetA: m.SimA = n; break;
    case Op::SetB0: m.SimB[0] = n; break;
    case Op::SetC: m.SimC = n; break;
    case Op::SetD: m.SimD = n; break;
    case Op::SetPout: m.SimPout = n; PortCheck(); break;
    case Op::SetPdir:
        m.SimPdir = n;
        PortCheck();
        events_.DirectionSet(n);
        break;
    case Op::SetPullup: m.SimPullup = n; PortCheck(); break;
    case Op::DisplayA: m.SimPullup &= uint8_t(~n); PortCheck(); break;  // "display A": no display here
    case Op::SetPwm1: events_.PwmChanged(1, n); break;
    case Op::SetPwm2: events_.PwmChanged(2, n); break;
    case Op::AndN: m.SimA &= n; break;
    case Op::OrN: m.SimA |= n; break;
    case Op::DelayMs: if (!m.SimStepMode) Delay(n); break;
    case Op::DelayS: if (!m.SimStepMode) Delay(int32_t(n) * 1000); break;
    case Op::DelayMin: if (!m.SimStepMode) Delay(int32_t(n) * 60000); break;
    case Op::OnLoHiGoto:
    case Op::OnHiLoGoto: {
        const bool high = m.PinHigh[0] != 0;
        const bool firing = Op(code) == Op::OnLoHiGoto ? high : !high;
        if (!firing) {
            m.SimEdgeArmed = true;
            Repeat();
        } else if (m.SimEdgeArmed) {
            JumpTo(n);
            m.SimA = uint8_t(n - 1);
            m.SimB[0] = 1;
            m.SimEdgeArmed = false;
        }
        break;
    }
    case Op::Goto: JumpTo(n); break;
    case Op::Gosub:
        if (n == kBuiltInSubroutine) {
            const bool d0 = m.PortValue & 1;
            if (d0) {
                m.SimA = uint8_t(m.SimA + 1 - m.SimImp);
                m.SimImp = 0;
                m.SimImpDone = true;
                Delay(1000);
                Repeat();
            } else if (m.SimImpDone) {
                m.SimImpDone = false;
            } else if (m.SimImp > 20) {
                m.SimA = 0;
                m.SimImp = 0;
            } else {
                m.SimA = ++m.SimImp;
                Delay(250);
                Repeat();
            }
            break;
        }
        m.SimStack[m.SimSP++] = uint8_t(m.SimPC);
        // Strictly less: a call to the last address does not jump.
        if (n < m.SimEnd) JumpTo(n);
        break;
    case Op::IfAEqualBmGoto: if (m.SimA == Bm()) JumpTo(n); break;
    case Op::IfAAboveBmGoto: if (m.SimA > Bm()) JumpTo(n); break;
    case Op::IfABelowBmGoto: if (m.SimA < Bm()) JumpTo(n); break;
    case Op::CCountGoto: if (m.SimC != 0) { --m.SimC; JumpTo(n); } break;
    case Op::DCountGoto: if (m.SimD != 0) { --m.SimD; JumpTo(n); } break;
    case Op::IncA: ++m.SimA; break;
    case Op::DecA: --m.SimA; break;
    case Op::AddBm: m.SimA += Bm(); break;
    case Op::SubBm: m.SimA -= Bm(); break;
    case Op::MulBm: m.SimA = uint8_t(m.SimA * Bm()); break;
    // Dividing by 0 gives 255, as an 8-bit shift-and-subtract division does.
    case Op::DivBm: m.SimA = Bm() ? uint8_t(m.SimA / Bm()) : 255; break;
    case Op::AndBm: m.SimA &= Bm(); break;
    case Op::OrBm: m.SimA |= Bm(); break;
    case Op::XorBm: m.SimA ^= Bm(); break;
    case Op::ShlA: m.SimA = uint8_t(m.SimA << 1); break;
    case Op::ShrA: m.SimA >>= 1; break;
    case Op::NotA: m.SimA = uint8_t(~m.SimA); break;
    case Op::B0FromA: m.SimB[0] = m.SimA; break;
    case Op::AFromB0: m.SimA = m.SimB[0]; break;
    case Op::CFromA: m.SimC = m.SimA; break;
    case Op::AFromC: m.SimA = m.SimC; break;
    case Op::DFromA: m.SimD = m.SimA; break;
    case Op::AFromD: m.SimA = m.SimD; break;
    case Op::AFromBnPlus: m.SimBnAddress = m.SimN; m.SimA = m.SimRam[m.SimN++]; break;
    case Op::BnPlusFromA: m.SimBnAddress = m.SimN; m.SimRam[m.SimN++] = m.SimA; break;
    case Op::AFromAd0: m.SimA = m.SimAD0; break;
    case Op::AFromAd1: m.SimA = m.SimAD1; break;
    case Op::AFromAd2: m.SimA = m.SimAD2; break;
    case Op::AFromPin: m.SimA = m.PortValue; break;
    case Op::AFromPin0: m.SimA = m.PortValue & 1; break;
    case Op::InputA: m.SimA = m.SimInputValue; break;
    case Op::PrintA: events_.Printed(m.SimA); break;
    case Op::Pwm1FromA: events_.PwmChanged(1, m.SimA); break;
    case Op::Pwm2FromA: events_.PwmChanged(2, m.SimA); break;
    case Op::PoutFromA: m.SimPout = m.SimA; PortCheck(); break;
    case Op::Return: m.SimPC = m.SimStack[--m.SimSP]; break;
    case Op::End:
        Timer1Off();
        m.SimPC = -1;
        if (running_) StopTransition();
        events_.Ended();
        break;
    case Op::SetM: m.SimM = n; break;
    case Op::AFromN: m.SimA = m.SimN; break;
    case Op::NFromA: m.SimN = m.SimA; break;
    case Op::AFromM: m.SimA = m.SimM; break;
    case Op::MFromA: m.SimM = m.SimA; break;
    case Op::AFromBm: m.SimA = Bm(); break;
    case Op::BmFromA: Bm() = m.SimA; break;
    case Op::AFromInX: m.SimA = uint8_t(m.PortValue & (1u << x)); break;
    case Op::SetN: m.SimN = n; break;
    case Op::OutXFromA: {
        // The other bits come from the pins, not from the old SimPout.
        const unsigned bit = 1u << x;
        m.SimPout = uint8_t(m.SimA ? (m.PortValue | bit) : (m.PortValue & ~bit));
        PortCheck();
        break;
    }
    case Op::ShrAX: m.SimA = uint8_t(unsigned(m.SimA) >> x); break;
    case Op::ShlAX: m.SimA = uint8_t(unsigned(m.SimA) << x); break;
    default: break;  // "Delay µs", "Nop" and every unassigned code
    }
}

void Simulator::Delay(int32_t ms) {
    Timer1Off();
    events_.SetTimerInterval(SimTimer::Timer2, ms);
    events_.SetTimerEnabled(SimTimer::Timer2, true);
}

// One tick of the step timer: report, execute, report, advance, check the end.
template <bool Watched>
inline void Simulator::Step() {
    BeginStep();
    if constexpr (Watched) events_.StepBegan(m.SimPC);
    // SimPC lies in 0..SimEnd here; the mask only keeps the fetch in memory.
    const uint8_t pc = uint8_t(m.SimPC);
    ExecuteInstruction(m.SimCode[pc], m.SimArg[pc]);
    if constexpr (Watched) events_.StepEnded();
    FinishStep();
}

void Simulator::Timer1Timer() {
    if (events_.Watching())
        Step<true>();
    else
        Step<false>();
}

// The clock's bookkeeping of a tick (FireNext's, before it calls the
// handler) is two stores, so it is done for every step. Only a step that
// switches Timer1 off can re-time it, so the tick times are counted here.
template <bool Watched>
[[gnu::flatten, gnu::noinline]] uint64_t Simulator::RunTicks(VirtualClock& clock, uint64_t count) {
    timer1SwitchedOff_ = false;
    const int64_t interval = clock.Interval(SimTimer::Timer1);
    int64_t time = clock.Due(SimTimer::Timer1);
    uint64_t done = 0;
    while (done < count && !timer1SwitchedOff_) {
        clock.TickedAt(SimTimer::Timer1, time);
        time += interval;
        Step<Watched>();
        ++done;
    }
    return done;
}

uint64_t Simulator::RunTimer1Ticks(VirtualClock& clock, uint64_t count) {
    return events_.Watching() ? RunTicks<true>(clock, count) : RunTicks<false>(clock, count);
}

}  // namespace tarnwick
