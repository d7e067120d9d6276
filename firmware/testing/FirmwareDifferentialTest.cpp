// The firmware against the simulator: the same program and inputs give the
// same Print lines, port, PWM outputs and analog reads on both.
#include <gtest/gtest.h>

#include "firmware/testing/ProgramRun.h"
#include "model/Opcode.h"

namespace tarnwick::firmware::testing {
namespace {

constexpr uint16_t W(Op op, uint8_t n = 0) { return uint16_t(unsigned(op) << 8 | n); }

TEST(FirmwareDifferential, Smoke) {
    const std::vector<uint16_t> words{W(Op::SetA, 5), W(Op::PrintA), W(Op::End)};
    const ProgramInputs inputs;
    const ProgramOutcome sim = RunOnSimulator(words, inputs, 1000);
    const ProgramOutcome fw = RunOnFirmware(words, inputs, 100);
    EXPECT_EQ(sim, fw);
    EXPECT_EQ(sim.prints, std::vector<std::string>{"5"});
}

}  // namespace
}  // namespace tarnwick::firmware::testing
