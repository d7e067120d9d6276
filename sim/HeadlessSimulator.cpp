#include "HeadlessSimulator.h"

namespace tarnwick {

HeadlessSimulator::HeadlessSimulator() {
    clock.SetHandler(SimTimer::Timer1, [this] { sim.Timer1Timer(); });
    clock.SetHandler(SimTimer::Timer2, [this] { sim.Timer2Timer(); });
    clock.SetHandler(SimTimer::Timer3, [this] { sim.Button10Click(); });
    clock.SetInterval(SimTimer::Timer3, 300);
    sim.FormCreate();
}

void HeadlessSimulator::SetProgressBar(int bar, uint8_t position) {
    if (bar == 1 || bar == 2) progressBar[bar] = position;
}

void HeadlessSimulator::SetPinCaption(int pin, const std::string& caption) {
    if (pin >= 0 && pin < 8) pinCaption[pin] = caption;
}

}  // namespace tarnwick
