/*
 * Implements the run subcommand. ParseRunOptions checks the arguments, OpenProgramFile gives the
 * listing, and a TracingSimulator loads and starts it before RunToEnding steps it in chunks. The
 * chunks end at each --at step, so pin changes land between steps, and every loop turn first
 * checks for the ways a run ends. The ending then picks the last printed line and the exit status,
 * and --registers adds the register dump after it.
 */
#include "cli/RunCommand.h"

#include "cli/ProgramInput.h"
#include "cli/RunOptions.h"
#include "sim/StateText.h"
#include "sim/TracingSimulator.h"

namespace tarnwick::cli {

const char kRunSummary[] = "run [options] FILE       run the program FILE on the simulator and trace it";
const char kRunHelp[] =
    "usage: tarnwick-cli run [options] FILE\n"
    "\n"
    "Runs the program FILE on the simulator as its start button does, on a\n"
    "virtual clock: delays cost no real time. Prints one line per step, the\n"
    "address (\"Zeile: N\"), a tab and the registers as the simulator window\n"
    "shows them; \"Print A\" adds a line \"Print V\". The last line tells how\n"
    "the run ended.\n"
    "\n"
    "options:\n"
    "  --steps N            stop after N steps (default 100000)\n"
    "  --input V            the value \"Input A\" reads (low 8 bits)\n"
    "  --ad0 V, --ad1 V, --ad2 V\n"
    "                       the analog inputs, 0..255 (default 50)\n"
    "  --at STEP:Dk=LEVEL   before step STEP (counting from 1) drive pin Dk\n"
    "                       (k 0..7) high, low or open, as ticking its High\n"
    "                       box, its Low box or neither; repeatable\n"
    "  --registers          after the run print the registers B 0 .. B 15\n"
    "  --quiet              print only the last step's line and the ending\n"
    "  --io                 also print, after a step's line, the port line\n"
    "                       \"Input = I  Output (X) = O  Port = P\" when the\n"
    "                       step changed it (as `board --trace` does), and\n"
    "                       \"PWM1 = V\" or \"PWM2 = V\" when it changed a PWM\n"
    "                       output; not with --quiet\n"
    "\n"
    "exit status:\n"
    "  0  End\n"
    "  1  the file cannot be read or holds a bad number, or the output cannot\n"
    "     be written (the run stops at the first line that fails)\n"
    "  2  the program ran off its end (the simulator's message)\n"
    "  3  Step limit: N steps ran without an ending\n"
    "  4  Paused: a delay of 0, which waits for a button in the window\n"
    " 64  wrong usage\n";

namespace {

enum class Ending { End, ProgramLeft, StepLimit, Paused, OutputFailed };

// No timer will fire again: the window would wait for a button.
bool NothingDue(const VirtualClock& clock) {
    for (SimTimer t : {SimTimer::Timer1, SimTimer::Timer2, SimTimer::Timer3})
        if (clock.Enabled(t) && clock.Interval(t) > 0) return false;
    return true;
}

Ending RunToEnding(TracingSimulator& h, const RunOptions& options) {
    uint64_t steps = 0;
    size_t nextChange = 0;
    const std::vector<PinChange>& changes = options.changes;
    for (;;) {
        // Output failure is checked first, so nothing more is stepped once output cannot be
        // written. The order decides which ending wins when several hold, so a program that
        // stopped on its last allowed step reports End, not Step limit.
        if (h.OutputFailed()) return Ending::OutputFailed;
        if (h.leftProgram) return Ending::ProgramLeft;
        if (!h.sim.Running()) return Ending::End;  // "End" ended the run
        if (NothingDue(h.clock)) return Ending::Paused;
        if (steps >= options.steps) return Ending::StepLimit;
        // Changes for the coming step (steps + 1) are applied before it runs, in their
        // stable-sorted order, so for one step and pin the last one given is set last.
        for (; nextChange < changes.size() && changes[nextChange].step == steps + 1; ++nextChange)
            h.sim.SetPin(changes[nextChange].pin, changes[nextChange].level);
        uint64_t chunk = options.steps - steps;
        // Ends the chunk just before the next change's step: at steps 0 with a change at step 3,
        // chunk is 3 - 1 - 0 = 2, and the change is set before step 3. After changes are applied
        // the next one's step is above steps + 1, so chunk is at least 1.
        if (nextChange < changes.size()) chunk = std::min(chunk, changes[nextChange].step - 1 - steps);
        steps += h.RunSteps(chunk);
    }
}

}  // namespace

int RunProgram(const Args& args, std::ostream& out, std::ostream& err) {
    const std::optional<RunOptions> parsed = ParseRunOptions(args, err);
    if (!parsed) {
        err << "usage: tarnwick-cli run [options] FILE (see tarnwick-cli run --help)\n";
        return kExitUsage;
    }
    const RunOptions& options = *parsed;
    std::optional<std::vector<std::string>> listing = OpenProgramFile(options.file, err);
    // A file that cannot be read or converted is a failure (exit 1 in the help), not wrong usage.
    if (!listing) return kExitFailed;

    TracingSimulator h(&out, {.port = options.io, .pwm = options.io});
    h.listing = std::move(*listing);
    // With --quiet the per-step lines are not written, and the last one is printed alone after the
    // run.
    h.watching = !options.quiet;
    const ListingLoad load = h.Load();  // the editor's "simulate"
    if (load.failure) {
        err << "tarnwick-cli: " << load.failure->what() << "\n";
        return kExitFailed;
    }
    h.sim.Start(options.ad);  // reset, analog inputs, PWM outputs 5, PortCheck
    // The uint8_t cast keeps the low 8 bits: -1 reads as 255, 300 as 44.
    if (options.input) h.sim.SetInputValue(uint8_t(*options.input));

    const Ending ending = RunToEnding(h, options);

    // Only if a step ran; otherwise there is no last step's address to show.
    if (options.quiet && h.sim.StepCount > 0)
        out << StepLine(h.sim.LastStepAddress, h.sim.m) << '\n';
    int status = kExitOk;
    switch (ending) {
    case Ending::End: out << "End\n"; break;
    case Ending::ProgramLeft:
        out << kProgramLeftMessage << '\n';
        status = kExitProgramLeft;
        break;
    case Ending::StepLimit:
        out << "Step limit\n";
        status = kExitStepLimit;
        break;
    case Ending::Paused:
        out << "Paused\n";
        status = kExitPaused;
        break;
    // Returns before the ending and register lines.
    case Ending::OutputFailed: return kExitFailed;  // nowhere to write to any more
    }
    if (options.registers)
        for (const std::string& line : RegisterLines(h.sim.m)) out << line << '\n';
    out.flush();
    // A write failing while the ending or the registers were printed turns the status into
    // kExitFailed.
    return out ? status : kExitFailed;
}

}  // namespace tarnwick::cli
