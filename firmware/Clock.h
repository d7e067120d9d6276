#pragma once
// The time base: timer 0 ticks every millisecond. Now() reads it to 4 us,
// which is what a delay needs to end on time rather than on the next tick.
#include <stdint.h>

namespace tarnwick {
namespace firmware {
namespace clock {

constexpr uint32_t kUnitsPerMs = 250;  // timer 0 counts 4 us steps

void Start();
// Milliseconds since Start, wrapping.
uint16_t Millis();
// 4 us units since Start, wrapping after about 4.8 hours.
uint32_t Now();

// One delay of the machine. Time while paused does not count.
class Delay {
public:
    void Begin(uint32_t ms);
    // Counts the time since the last call unless paused; true once over.
    bool Over(bool paused);
    // Less than a tick to go: the caller should not sleep through it.
    bool Close() const { return left_ < kUnitsPerMs; }

private:
    uint32_t left_ = 0;  // 4 us units
    uint32_t last_ = 0;
};

}  // namespace clock
}  // namespace firmware
}  // namespace tarnwick
