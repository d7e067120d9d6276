// The board's pins on the simulated chip: the analog inputs and the PWM
// outputs (the port itself is compared with the simulator's).
#include <gtest/gtest.h>

#include "firmware/testing/SimulatedBoard.h"
#include "firmware/testing/WirePort.h"
#include "model/Opcode.h"
#include "sim/testing/TestListing.h"

namespace tarnwick::firmware::testing {
namespace {

using test::Word;

// Every value of the three inputs reads back as set: the 10-bit result
// against AVcc divided by 4.
TEST(FirmwarePins, AnalogInputsReadTheirValue) {
    SimulatedBoard board;
    // L0: A = AD0, Print A, A = AD1, Print A, A = AD2, Print A, Delay ms 2, Goto L0
    Upload(board, {Word(Op::AFromAd0), Word(Op::PrintA), Word(Op::AFromAd1), Word(Op::PrintA), Word(Op::AFromAd2), Word(Op::PrintA),
                   Word(Op::DelayMs, 2), Word(Op::Goto, 0)});
    for (int v = 0; v < 256; ++v) {
        board.SetAnalog(0, uint8_t(v));
        board.SetAnalog(1, uint8_t(255 - v));
        board.SetAnalog(2, uint8_t(v * 7));
        board.RunMs(3);  // a whole round after the change
        std::vector<std::string> lines = board.Lines();
        lines.resize(lines.size() - lines.size() % 3);  // the last round complete
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3], std::to_string(v));
        EXPECT_EQ(lines[lines.size() - 2], std::to_string(255 - v));
        EXPECT_EQ(lines[lines.size() - 1], std::to_string(uint8_t(v * 7)));
    }
}

// v gives a high time of v/255 at about 1 kHz; 0 and 255 hold the pin
// steady (phase-correct PWM); both outputs low before any PWM command.
TEST(FirmwarePins, PwmDutyAndFrequency) {
    for (int v : {0, 1, 100, 128, 254, 255}) {
        SCOPED_TRACE(v);
        SimulatedBoard board;
        Upload(board, {Word(Op::End)});
        EXPECT_EQ(board.PwmDuty(1), 0);
        EXPECT_EQ(board.PwmDuty(2), 0);
        Upload(board, {Word(Op::SetPwm1, uint8_t(v)), Word(Op::SetA, uint8_t(255 - v)), Word(Op::Pwm2FromA), Word(Op::End)});
        board.RunMs(1);
        EXPECT_EQ(board.PwmDuty(1), v);
        EXPECT_EQ(board.PwmDuty(2), 255 - v);
        Upload(board, {Word(Op::SetPwm2, uint8_t(v)), Word(Op::SetA, uint8_t(255 - v)), Word(Op::Pwm1FromA), Word(Op::End)});
        board.RunMs(1);
        EXPECT_EQ(board.PwmDuty(1), 255 - v);
        EXPECT_EQ(board.PwmDuty(2), v);
        EXPECT_NEAR(board.PwmHz(1), 980, 20);
        EXPECT_NEAR(board.PwmHz(2), 980, 20);
    }
}

}  // namespace
}  // namespace tarnwick::firmware::testing
