// The instruction set: one dispatch over the opcode. n is the operand byte;
// results wrap modulo 256 and compares are unsigned.
#include "Simulator.h"

namespace tarnwick {

namespace {
constexpr uint8_t kBuiltInSubroutine = 247;
}

void Simulator::ExecuteInstruction(uint8_t code, uint8_t n) {
    const unsigned x = n % 32u;  // bit number or shift count
    switch (code) {
    case 0x01: m.SimA = n; break;
    case 0x02: m.SimB[0] = n; break;
    case 0x03: m.SimC = n; break;
    case 0x04: m.SimD = n; break;
    case 0x08: m.SimPout = n; PortCheck(); break;
    case 0x09:
        m.SimPdir = n;
        PortCheck();
        for (int k = 0; k < 8; ++k) hooks_.SetPinCaption(k, (n >> k) & 1 ? "X" : "");
        break;
    case 0x0A: m.SimPullup = n; PortCheck(); break;
    case 0x0B: m.SimPullup &= uint8_t(~n); PortCheck(); break;  // "display A": no display here
    case 0x10: hooks_.SetProgressBar(1, n); break;
    case 0x11: hooks_.SetProgressBar(2, n); break;
    case 0x12: m.SimA &= n; break;
    case 0x13: m.SimA |= n; break;
    case 0x19: if (!m.SimStepMode) Delay(n); break;
    case 0x1A: if (!m.SimStepMode) Delay(int32_t(n) * 1000); break;
    case 0x1B: if (!m.SimStepMode) Delay(int32_t(n) * 60000); break;
    case 0x1E:    // On lo-hi Goto L
    case 0x1F: {  // On hi-lo Goto L
        const bool high = m.PinHigh[0] != 0;
        const bool firing = code == 0x1E ? high : !high;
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
    case 0x20: JumpTo(n); break;
    case 0x21:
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
    case 0x22: if (m.SimA == Bm()) JumpTo(n); break;
    case 0x23: if (m.SimA > Bm()) JumpTo(n); break;
    case 0x24: if (m.SimA < Bm()) JumpTo(n); break;
    case 0x25: if (m.SimC != 0) { --m.SimC; JumpTo(n); } break;
    case 0x26: if (m.SimD != 0) { --m.SimD; JumpTo(n); } break;
    case 0x28: ++m.SimA; break;
    case 0x29: --m.SimA; break;
    case 0x2A: m.SimA += Bm(); break;
    case 0x2B: m.SimA -= Bm(); break;
    case 0x2C: m.SimA = uint8_t(m.SimA * Bm()); break;
    // Dividing by 0 gives 255, as an 8-bit shift-and-subtract division does.
    case 0x2D: m.SimA = Bm() ? uint8_t(m.SimA / Bm()) : 255; break;
    case 0x2E: m.SimA &= Bm(); break;
    case 0x2F: m.SimA |= Bm(); break;
    case 0x30: m.SimA ^= Bm(); break;
    case 0x31: m.SimA = uint8_t(m.SimA << 1); break;
    case 0x32: m.SimA >>= 1; break;
    case 0x33: m.SimA = uint8_t(~m.SimA); break;
    case 0x34: m.SimB[0] = m.SimA; break;
    case 0x35: m.SimA = m.SimB[0]; break;
    case 0x36: m.SimC = m.SimA; break;
    case 0x37: m.SimA = m.SimC; break;
    case 0x38: m.SimD = m.SimA; break;
    case 0x39: m.SimA = m.SimD; break;
    case 0x3A: m.SimBnAddress = m.SimN; m.SimA = m.SimRam[m.SimN++]; break;
    case 0x3B: m.SimBnAddress = m.SimN; m.SimRam[m.SimN++] = m.SimA; break;
    case 0x3C: m.SimA = m.SimAD0; break;
    case 0x3D: m.SimA = m.SimAD1; break;
    case 0x3E: m.SimA = m.SimAD2; break;
    case 0x3F: m.SimA = m.PortValue; break;
    case 0x40: m.SimA = m.PortValue & 1; break;
    case 0x41: m.SimA = m.SimInputValue; break;
    case 0x42: hooks_.SetEdit8(std::to_string(m.SimA)); break;
    case 0x43: hooks_.SetProgressBar(1, m.SimA); break;
    case 0x44: hooks_.SetProgressBar(2, m.SimA); break;
    case 0x45: m.SimPout = m.SimA; PortCheck(); break;
    case 0x48: m.SimPC = m.SimStack[--m.SimSP]; break;
    case 0x49:
        Timer1Off();
        m.SimPC = -1;
        if (panel.Button9Tag == 0) StopTransition();
        break;
    case 0x50: m.SimM = n; break;
    case 0x51: m.SimA = m.SimN; break;
    case 0x52: m.SimN = m.SimA; break;
    case 0x53: m.SimA = m.SimM; break;
    case 0x54: m.SimM = m.SimA; break;
    case 0x55: m.SimA = Bm(); break;
    case 0x56: Bm() = m.SimA; break;
    case 0x57: m.SimA = uint8_t(m.PortValue & (1u << x)); break;
    case 0x58: m.SimN = n; break;
    case 0x59: {
        // The other bits come from the pins, not from the old SimPout.
        const unsigned bit = 1u << x;
        m.SimPout = uint8_t(m.SimA ? (m.PortValue | bit) : (m.PortValue & ~bit));
        PortCheck();
        break;
    }
    case 0x5A: m.SimA = uint8_t(unsigned(m.SimA) >> x); break;
    case 0x5B: m.SimA = uint8_t(unsigned(m.SimA) << x); break;
    default: break;  // "Delay µs", "Nop" and every unassigned code
    }
}

void Simulator::Delay(int32_t ms) {
    Timer1Off();
    hooks_.SetTimerInterval(SimTimer::Timer2, ms);
    hooks_.SetTimerEnabled(SimTimer::Timer2, true);
}

// Kept beside the dispatch so that the dispatch is inlined into the loop:
// unwatched, a step is only the instruction and its advance.
[[gnu::flatten]] uint64_t Simulator::RunSteps(uint64_t count) {
    timer1SwitchedOff_ = false;
    uint64_t done = 0;
    if (hooks_.Watching()) {
        for (; done < count && !timer1SwitchedOff_; ++done) Timer1Timer();
        return done;
    }
    for (; done < count && !timer1SwitchedOff_; ++done) {
        BeginStep();
        const uint8_t pc = uint8_t(m.SimPC);
        ExecuteInstruction(m.SimCode[pc], m.SimArg[pc]);
        FinishStep();
    }
    return done;
}

}  // namespace tarnwick
