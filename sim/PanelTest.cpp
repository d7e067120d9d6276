// Reset, start and stop, and the port model with its outside inputs, without
// a window.
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"
#include "sim/StateText.h"

namespace tarnwick {
namespace {

std::array<uint8_t, 3> Analog(const SimMachine& m) { return {m.SimAD0, m.SimAD1, m.SimAD2}; }

// After construction, the reset has reported PWM 5 on both outputs and set every analog input to
// 50, but it has made no port report.
TEST(Panel, CreatedState) {
    HeadlessSimulator h;
    EXPECT_FALSE(h.sim.Running());
    EXPECT_FALSE(h.sim.StepPending());
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer1));
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer2));
    EXPECT_EQ(h.clock.Interval(SimTimer::Timer1), 100);
    EXPECT_EQ(Analog(h.sim.m), (std::array<uint8_t, 3>{50, 50, 50}));
    EXPECT_EQ(h.pwm[1], 5);
    EXPECT_EQ(h.pwm[2], 5);
    EXPECT_EQ(h.portChanges, 0u) << "PortCheck has not run yet";
}

TEST(Panel, StartAndStopResetTheMachineButKeepBnAndM) {
    HeadlessSimulator h;
    SimMachine& m = h.sim.m;
    h.sim.Start();
    EXPECT_TRUE(h.sim.Running());
    EXPECT_TRUE(h.clock.Enabled(SimTimer::Timer1));
    // Start runs PortCheck once, and with nothing set the port reads all zeros.
    EXPECT_EQ(h.portChanges, 1u);
    EXPECT_EQ(PortLine(m), "Input = 0  Output (X) = 0  Port = 0");

    m.SimPC = 3;
    m.SimSP = 4;
    m.SimA = m.SimC = m.SimD = 9;
    m.SimPout = m.SimPdir = m.SimPullup = 0xFF;
    m.SimB[1] = m.SimN = m.SimM = 7;
    h.sim.SetAnalog(1, 200);
    h.sim.SetPin(1, PinLevel::High);
    h.sim.ExecuteInstruction(Op::SetPwm1, 99);
    h.clock.SetEnabled(SimTimer::Timer2, true);   // stopped while delaying
    // With D0 open, the lo-hi jump arms itself.
    h.sim.ExecuteInstruction(Op::OnLoHiGoto, 0);  // arms the edge jump
    m.SimStepMode = true;

    // Stop clears the program counter, stack pointer, registers, port setup and step mode, and
    // puts AD1 back to 50 and PWM back to 5. It keeps B, N, M, the edge arming and the pins driven
    // from outside.
    h.sim.Stop();
    EXPECT_FALSE(h.sim.Running());
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer1));
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer2));
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_EQ(m.SimSP, 0);
    EXPECT_EQ(m.SimA + m.SimC + m.SimD + m.SimPout + m.SimPdir + m.SimPullup, 0);
    EXPECT_FALSE(m.SimStepMode);
    EXPECT_EQ(m.SimAD1, 50);
    EXPECT_EQ(h.pwm[1], 5);
    EXPECT_EQ(m.SimB[1] + m.SimN + m.SimM, 21);
    EXPECT_TRUE(m.SimEdgeArmed);
    EXPECT_EQ(h.sim.Pin(1), PinLevel::High) << "pins driven from outside stay";
    // The High D1 that is kept gives PortValue 2.
    EXPECT_EQ(m.PortValue, 2);
}

TEST(Panel, StartHoldsTheAnalogInputsGivenAndRunsFromZeroAgain) {
    HeadlessSimulator h;
    h.sim.LoadWords({0x2800, 0x2000});  // A = A + 1, Goto 0
    h.sim.SetAnalog(0, 7);
    // The given AD1 of 200 holds, while AD0 goes back to 50 despite the earlier SetAnalog(0, 7).
    h.sim.Start({std::nullopt, 200});
    EXPECT_EQ(Analog(h.sim.m), (std::array<uint8_t, 3>{50, 200, 50}));
    h.RunSteps(3);
    h.sim.Start();
    EXPECT_TRUE(h.sim.Running());
    EXPECT_EQ(h.sim.m.SimPC, 0);
    EXPECT_EQ(h.sim.m.SimA, 0);
    EXPECT_EQ(h.sim.m.SimAD1, 50);
}

// 300 clamps to 255 and -4 to 0. Inputs outside 0 to 2 are ignored.
TEST(Panel, AnalogInputsAreKeptToAByte) {
    HeadlessSimulator h;
    h.sim.SetAnalog(0, 300);
    h.sim.SetAnalog(2, -4);
    h.sim.SetAnalog(3, 9);  // no such input
    h.sim.SetAnalog(-1, 9);
    EXPECT_EQ(Analog(h.sim.m), (std::array<uint8_t, 3>{255, 50, 0}));
}

// Setting one level on a pin clears the other, so each pin is High, Low or Open.
TEST(Panel, APinIsDrivenOneWayAtMost) {
    HeadlessSimulator h;
    SimMachine& m = h.sim.m;
    h.sim.SetPin(2, PinLevel::High);
    EXPECT_EQ(m.PinHigh[2], 4);
    EXPECT_EQ(m.PortValue, 4);
    h.sim.SetPin(2, PinLevel::Low);
    EXPECT_EQ(h.sim.Pin(2), PinLevel::Low);
    EXPECT_EQ(m.PinHigh[2], 0);
    EXPECT_EQ(m.PinLow[2], 4);
    EXPECT_EQ(m.PortValue, 0);
    h.sim.SetPin(2, PinLevel::High);
    EXPECT_EQ(m.PinLow[2], 0);
    EXPECT_EQ(m.PortValue, 4);
    const uint64_t reports = h.portChanges;
    // An unchanged level or a pin outside 0 to 7 causes no PortCheck and so no report.
    h.sim.SetPin(2, PinLevel::High);  // no change, no PortCheck
    h.sim.SetPin(8, PinLevel::High);  // no such pin
    h.sim.SetPin(-1, PinLevel::Low);
    EXPECT_EQ(h.portChanges, reports);
    EXPECT_EQ(h.sim.Pin(8), PinLevel::Open);
    h.sim.SetPin(2, PinLevel::Open);
    EXPECT_EQ(m.PinHigh[2] + m.PinLow[2] + m.PortValue, 0);
}

// Input is the pull-ups and High pins, less the Low pins, on non-output pins. Output is Pout on
// the Pdir pins, and value is their OR. For "mixed", input is 0x81 & 0xF0 = 128, output is 1 & 15
// = 1, and the value is 129.
TEST(Panel, PortCheckDerivesThePinLevels) {
    struct Case {
        const char* what;
        uint8_t pullup, pdir, pout;
        uint8_t high, low;  // pins driven from outside, bit k = Dk
        uint8_t input, output, value;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, 0, 0},
        {"High D0", 0, 0, 0, 0x01, 0, 1, 0, 1},
        {"all pull-ups", 255, 0, 0, 0, 0, 255, 0, 255},
        {"pull-ups, Low D3", 255, 0, 0, 0, 0x08, 247, 0, 247},
        {"all outputs", 0, 255, 170, 0x81, 0, 0, 170, 170},
        {"mixed", 0, 15, 1, 0x81, 0, 128, 1, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSimulator h;
        SimMachine& m = h.sim.m;
        m.SimPullup = c.pullup;
        m.SimPdir = c.pdir;
        m.SimPout = c.pout;
        for (int pin = 0; pin < 8; ++pin) {
            if (c.high >> pin & 1) h.sim.SetPin(pin, PinLevel::High);
            if (c.low >> pin & 1) h.sim.SetPin(pin, PinLevel::Low);
        }
        h.sim.PortCheck();
        EXPECT_EQ(m.PortInput, c.input);
        EXPECT_EQ(m.PortOutput, c.output);
        EXPECT_EQ(m.PortValue, c.value);
        EXPECT_EQ(PortLine(m), "Input = " + std::to_string(c.input) + "  Output (X) = " + std::to_string(c.output) +
                                   "  Port = " + std::to_string(c.value));
    }
}

}  // namespace
}  // namespace tarnwick
