// The simulator window's controls and port model, without the window.
#include <gtest/gtest.h>

#include "sim/HeadlessSimulator.h"

namespace tarnwick {
namespace {

TEST(Panel, CreatedState) {
    HeadlessSimulator h;
    const SimPanel& p = h.sim.panel;
    EXPECT_FALSE(p.Button10Enabled);
    EXPECT_EQ(p.Button9Caption, "start");
    EXPECT_EQ(p.Button9Width, 48);
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer1));
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer2));
    EXPECT_EQ(h.clock.Interval(SimTimer::Timer1), 100);
    EXPECT_EQ((std::array{p.TrackBarPosition[1], p.TrackBarPosition[2], p.TrackBarPosition[3]}),
              (std::array{50, 50, 50}));
    EXPECT_EQ((std::array{h.sim.m.SimAD0, h.sim.m.SimAD1, h.sim.m.SimAD2}), (std::array<uint8_t, 3>{50, 50, 50}));
    EXPECT_EQ(h.progressBar[1], 5);
    EXPECT_EQ(h.progressBar[2], 5);
    EXPECT_EQ(h.port.Label4, "") << "PortCheck has not run yet";
}

TEST(Panel, StartAndStopResetTheMachineButKeepBnAndM) {
    HeadlessSimulator h;
    SimMachine& m = h.sim.m;
    const SimPanel& p = h.sim.panel;
    h.sim.Button9Click();
    EXPECT_EQ(p.Button9Caption, "Stop");
    EXPECT_EQ(p.Button9Tag, 0);
    EXPECT_EQ(p.Button9Width, 25);
    EXPECT_TRUE(p.Button10Enabled);
    EXPECT_TRUE(h.clock.Enabled(SimTimer::Timer1));
    EXPECT_EQ(h.port.Label4, "Input = 0");
    EXPECT_EQ(h.port.Label20, "Output (X) = 0");
    EXPECT_EQ(h.port.Label21, "Port = 0");

    m.SimPC = 3;
    m.SimSP = 4;
    m.SimA = m.SimC = m.SimD = 9;
    m.SimPout = m.SimPdir = m.SimPullup = 0xFF;
    m.SimB[1] = m.SimN = m.SimM = 7;
    h.sim.TrackBarChange(2, 200);
    EXPECT_EQ(m.SimAD1, 200);
    h.sim.CheckBoxChange(18, true);
    h.clock.SetEnabled(SimTimer::Timer2, true);  // stopped while delaying
    h.sim.ExecuteInstruction(Op::OnLoHiGoto, 0);           // arms the edge jump
    m.SimStepMode = true;

    h.sim.Button9Click();
    EXPECT_EQ(p.Button9Caption, "Start");
    EXPECT_EQ(p.Button9Tag, 1);
    EXPECT_EQ(p.Button9Width, 30);
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer1));
    EXPECT_FALSE(h.clock.Enabled(SimTimer::Timer2));
    EXPECT_EQ(m.SimPC, 0);
    EXPECT_EQ(m.SimSP, 0);
    EXPECT_EQ(m.SimA + m.SimC + m.SimD + m.SimPout + m.SimPdir + m.SimPullup, 0);
    EXPECT_FALSE(m.SimStepMode);
    EXPECT_EQ(p.TrackBarPosition[2], 50);
    EXPECT_EQ(m.SimAD1, 50);
    EXPECT_EQ(h.progressBar[1], 5);
    EXPECT_EQ(m.SimB[1] + m.SimN + m.SimM, 21);
    EXPECT_TRUE(m.SimEdgeArmed);
    EXPECT_TRUE(p.CheckBoxChecked[18]) << "external pin levels survive";
    EXPECT_EQ(m.PortValue, 2);
    EXPECT_EQ(h.label1, "");
}

TEST(Panel, SliderInputIsClampedToAByte) {
    HeadlessSimulator h;
    h.sim.TrackBarChange(1, 300);
    EXPECT_EQ(h.sim.m.SimAD0, 255);
    h.sim.TrackBarChange(3, -4);
    EXPECT_EQ(h.sim.m.SimAD2, 0);
    h.sim.TrackBarChange(4, 9);  // no such slider
    EXPECT_EQ(h.sim.m.SimAD1, 50);
}

TEST(Panel, ABoxUnchecksItsPartner) {
    HeadlessSimulator h;
    SimMachine& m = h.sim.m;
    h.sim.CheckBoxChange(19, true);  // High D2
    EXPECT_EQ(m.PinHigh[2], 4);
    EXPECT_EQ(m.PortValue, 4);
    h.sim.CheckBoxChange(11, true);  // Low D2
    EXPECT_FALSE(h.sim.panel.CheckBoxChecked[19]);
    EXPECT_EQ(m.PinHigh[2], 0);
    EXPECT_EQ(m.PinLow[2], 4);
    EXPECT_EQ(m.PortValue, 0);
    h.sim.CheckBoxChange(19, true);
    EXPECT_FALSE(h.sim.panel.CheckBoxChecked[11]);
    EXPECT_EQ(m.PinLow[2], 0);
    EXPECT_EQ(m.PortValue, 4);
    h.sim.CheckBoxChange(8, true);  // no such box
    h.sim.CheckBoxChange(25, true);
    EXPECT_EQ(m.PortValue, 4);
}

TEST(Panel, PortCheckDerivesAndPaintsThePins) {
    struct Case {
        const char* what;
        uint8_t pullup, pdir, pout;
        std::vector<int> boxes;  // checked
        uint8_t input, output, value;
        const char* colours;  // D0..D7: w white, l light red, r red, s silver
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, {}, 0, 0, 0, "wwwwwwww"},
        {"High D0", 0, 0, 0, {17}, 1, 0, 1, "lwwwwwww"},
        {"all pull-ups", 255, 0, 0, {}, 255, 0, 255, "llllllll"},
        {"pull-ups, Low D3", 255, 0, 0, {12}, 247, 0, 247, "lllwllll"},
        {"all outputs", 0, 255, 170, {17, 24}, 0, 170, 170, "srsrsrsr"},
        {"mixed", 0, 15, 1, {17, 24}, 128, 1, 129, "rssswwwl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessSimulator h;
        SimMachine& m = h.sim.m;
        m.SimPullup = c.pullup;
        m.SimPdir = c.pdir;
        m.SimPout = c.pout;
        for (int box : c.boxes) h.sim.CheckBoxChange(box, true);
        h.sim.PortCheck();
        EXPECT_EQ(m.PortInput, c.input);
        EXPECT_EQ(m.PortOutput, c.output);
        EXPECT_EQ(m.PortValue, c.value);
        EXPECT_EQ(h.port.Label4, "Input = " + std::to_string(c.input));
        EXPECT_EQ(h.port.Label20, "Output (X) = " + std::to_string(c.output));
        EXPECT_EQ(h.port.Label21, "Port = " + std::to_string(c.value));
        std::string colours;
        for (uint32_t colour : h.port.pinColour)
            colours += colour == kColourInputLow    ? 'w'
                       : colour == kColourInputHigh ? 'l'
                       : colour == kColourOutputHigh ? 'r'
                       : colour == kColourOutputLow ? 's'
                                                    : '?';
        EXPECT_EQ(colours, c.colours);
    }
}

}  // namespace
}  // namespace tarnwick
