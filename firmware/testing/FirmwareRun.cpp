/*
 * Runs a program on a fresh simulated chip with given pin, analog and value-line inputs, and
 * reports it in the ProgramOutcome terms the simulator run uses, with a printer for failure
 * messages. The words go in back to back; the LED coming on marks the start, pin changes are timed
 * from that start, and the run ends when the LED goes out or `limitMs` passes.
 */
#include <string>

#include "firmware/testing/Atmega328p.h"
#include "firmware/testing/ProgramRun.h"
#include "firmware/testing/WirePort.h"

namespace tarnwick::firmware::testing {

std::ostream& operator<<(std::ostream& out, const ProgramOutcome& o) {
    out << "prints [";
    for (size_t i = 0; i < o.prints.size(); ++i) out << (i ? " " : "") << o.prints[i];
    return out << "] pdir " << int(o.pdir) << " levels " << int(o.levels) << " pullups " << int(o.pullups)
               << " pwm " << int(o.pwm1) << "/" << int(o.pwm2) << (o.ended ? " ended" : " running");
}

ProgramOutcome RunOnFirmware(const std::vector<uint16_t>& words, const ProgramInputs& inputs, double limitMs) {
    SimulatedBoard board;
    for (int pin = 0; pin < 8; ++pin) board.SetPin(pin, inputs.pins[pin]);
    for (int i = 0; i < 3; ++i) board.SetAnalog(i, inputs.analog[i]);
    board.RunMs(1);
    if (inputs.value) board.Send(std::to_string(*inputs.value) + "\r");
    // Only a switch-on after this count marks the program's start.
    const uint64_t starts = board.LedSwitchOns();
    Upload(board, words, kBackToBack);
    // The LED comes on as the program starts.
    board.RunUntil([&] { return board.LedSwitchOns() > starts; }, 5);
    const double start = board.Ms();
    for (const PinChange& c : inputs.changes) {
        // Example: a start at 3.2 ms and atMs 5 sets the pin at cycle 8.2 × kCyclesPerMs.
        board.RunUntilCycle(uint64_t((start + c.atMs) * m328p::kCyclesPerMs));
        board.SetPin(c.pin, c.drive);
    }
    // If `limitMs` passes with the LED still lit, `ended` is false.
    const bool ended = board.RunUntil([&] { return !board.Led(); }, limitMs);
    board.RunMs(0.1);  // the last line out

    ProgramOutcome out;
    out.prints = board.Lines();
    out.pdir = board.Pdir();
    out.levels = board.Levels();
    out.pullups = board.Pullups();
    out.pwm1 = uint8_t(board.PwmDuty(1));
    out.pwm2 = uint8_t(board.PwmDuty(2));
    out.ended = ended;
    return out;
}

}  // namespace tarnwick::firmware::testing
