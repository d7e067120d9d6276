// The simulator on any memory contents, driven from outside: pin levels,
// analog inputs, the terminal's input value, start, stop, single steps,
// reloading (listings and words) and the timers, for a bounded number of
// steps. Checks that what must hold between any two events holds (program
// counter in the program, pin and port bits consistent), and that the
// headless run, which delivers runs of Timer1 ticks itself through the
// timer's own step, ends up exactly where the clock firing every tick one by
// one does: machine, time, timers, output and run state. One of the two is
// watched and the other not, so watching must change nothing but the
// reports of steps and port changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sim/HeadlessSimulator.h"

using namespace tarnwick;

namespace {

constexpr uint64_t kStepBudget = 5000;
constexpr uint64_t kStepsAtOnce = 500;

uint64_t TickByTick(HeadlessSimulator& h, uint64_t count) {
    const uint64_t start = h.sim.StepCount;
    const uint64_t left = h.leftProgram;
    while (h.sim.StepCount - start < count && h.leftProgram == left && h.clock.FireNext()) {
    }
    return h.sim.StepCount - start;
}

std::vector<std::string> ListingOf(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines{kHeader};
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%02X%02X  op", bytes[i], bytes[i + 1]);
        lines.push_back(text);
    }
    lines.push_back(kFooter);
    return lines;
}

// What holds between any two events, whatever ran.
void CheckInvariants(const HeadlessSimulator& h) {
    const SimMachine& m = h.sim.m;
    FUZZ_CHECK(m.SimPC >= 0 && m.SimPC <= m.SimEnd);
    for (int i = 0; i < 8; ++i) {
        FUZZ_CHECK(m.PinHigh[i] == 0 || m.PinHigh[i] == 1 << i);
        FUZZ_CHECK(m.PinLow[i] == 0 || m.PinLow[i] == 1 << i);
        FUZZ_CHECK(m.PinHigh[i] == 0 || m.PinLow[i] == 0);
    }
    FUZZ_CHECK((m.PortInput & m.PortOutput) == 0);
    FUZZ_CHECK(m.PortValue == (m.PortInput | m.PortOutput));
    for (int pin = 0; pin < 8; ++pin) {
        const PinLevel level = h.sim.Pin(pin);
        FUZZ_CHECK((level == PinLevel::High) == (m.PinHigh[pin] != 0));
        FUZZ_CHECK((level == PinLevel::Low) == (m.PinLow[pin] != 0));
    }
}

void CheckSame(const HeadlessSimulator& a, const HeadlessSimulator& b) {
    FUZZ_CHECK(a.sim.m == b.sim.m);
    FUZZ_CHECK(a.sim.StepCount == b.sim.StepCount);
    FUZZ_CHECK(a.sim.LastStepAddress == b.sim.LastStepAddress);
    FUZZ_CHECK(a.clock.Now() == b.clock.Now());
    for (SimTimer t : {SimTimer::Timer1, SimTimer::Timer2, SimTimer::Timer3}) {
        FUZZ_CHECK(a.clock.Enabled(t) == b.clock.Enabled(t));
        FUZZ_CHECK(a.clock.Interval(t) == b.clock.Interval(t));
        FUZZ_CHECK(!a.clock.Enabled(t) || a.clock.Due(t) == b.clock.Due(t));
    }
    FUZZ_CHECK(a.printed == b.printed);
    FUZZ_CHECK(a.leftProgram == b.leftProgram);
    FUZZ_CHECK(a.ends == b.ends);
    FUZZ_CHECK(a.pwm == b.pwm);
    FUZZ_CHECK(a.outputs == b.outputs);
    FUZZ_CHECK(a.sim.Running() == b.sim.Running());
    FUZZ_CHECK(a.sim.StepPending() == b.sim.StepPending());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    HeadlessSimulator fast, ref;
    fast.watching = in.ConsumeBool();
    ref.watching = !fast.watching;
    HeadlessSimulator* both[] = {&fast, &ref};

    // Memory as a load leaves it, and the registers that no reset clears.
    const std::vector<uint8_t> program = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 512));
    const uint8_t m = in.ConsumeIntegral<uint8_t>(), n = in.ConsumeIntegral<uint8_t>();
    const uint8_t sp = in.ConsumeIntegral<uint8_t>(), imp = in.ConsumeIntegral<uint8_t>();
    const bool impDone = in.ConsumeBool(), armed = in.ConsumeBool();
    for (HeadlessSimulator* h : both) {
        h->listing = ListingOf(program);
        h->Load();
        h->sim.m.SimM = m;
        h->sim.m.SimN = n;
        h->sim.m.SimSP = sp;
        h->sim.m.SimImp = imp;
        h->sim.m.SimImpDone = impDone;
        h->sim.m.SimEdgeArmed = armed;
    }

    while (in.remaining_bytes() > 0 && fast.sim.StepCount < kStepBudget) {
        const int event = in.ConsumeIntegralInRange(0, 10);
        switch (event) {
        case 0: {
            const uint64_t count = in.ConsumeIntegralInRange<uint64_t>(1, kStepsAtOnce);
            FUZZ_CHECK(fast.RunSteps(count) == TickByTick(ref, count));
            break;
        }
        case 1: {
            // Pins and analog inputs out of range are ignored.
            const int pin = in.ConsumeIntegralInRange(-2, 9);
            const PinLevel level = PinLevel(in.ConsumeIntegralInRange(0, 2));
            for (HeadlessSimulator* h : both) h->sim.SetPin(pin, level);
            break;
        }
        case 2: {
            const int input = in.ConsumeIntegralInRange(-1, 3);
            const int value = in.ConsumeIntegral<int>();
            for (HeadlessSimulator* h : both) h->sim.SetAnalog(input, value);
            break;
        }
        case 3: {
            const uint8_t value = in.ConsumeIntegral<uint8_t>();  // Enter in the terminal's input field
            for (HeadlessSimulator* h : both) h->sim.m.SimInputValue = value;
            break;
        }
        case 4: {
            // Start (with analog inputs to hold) or stop.
            const bool start = in.ConsumeBool();
            AnalogInputs analog;
            for (auto& a : analog)
                if (in.ConsumeBool()) a = in.ConsumeIntegral<uint8_t>();
            for (HeadlessSimulator* h : both) start ? h->sim.Start(analog) : h->sim.Stop();
            break;
        }
        case 5:
            for (HeadlessSimulator* h : both) h->sim.SingleStep();
            break;
        case 6:
            for (HeadlessSimulator* h : both) h->sim.Timer2Timer();
            break;
        case 7: {
            // Time passes with the message box open (it keeps no ticks back).
            const int64_t ms = in.ConsumeIntegralInRange<int64_t>(0, kStepsAtOnce * 100);
            const uint64_t before = fast.sim.StepCount;
            for (HeadlessSimulator* h : both) h->clock.RunFor(ms);
            FUZZ_CHECK(fast.sim.StepCount - before <= kStepsAtOnce + 1);  // one step per 100 ms
            break;
        }
        case 8:
            for (HeadlessSimulator* h : both) h->sim.StopStepping();
            break;
        case 9: {
            // "simulate" again, also while running; more than 256 words wrap.
            const auto words = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 600));
            for (HeadlessSimulator* h : both) {
                h->listing = ListingOf(words);
                h->Load();
            }
            break;
        }
        case 10: {
            // An upload to the virtual board: words, loaded as they are.
            std::vector<uint16_t> words(in.ConsumeIntegralInRange<size_t>(1, 300));
            for (uint16_t& w : words) w = in.ConsumeIntegral<uint16_t>();
            for (HeadlessSimulator* h : both) h->sim.LoadWords(words);
            break;
        }
        }
        CheckInvariants(fast);
        CheckInvariants(ref);
        CheckSame(fast, ref);
    }
    return 0;
}
