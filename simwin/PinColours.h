#pragma once
// The colour of a pin label after PortCheck, as a colour number (red in the
// low byte): fixed by the pin alone.
#include <cstdint>

namespace tarnwick {

inline constexpr uint32_t kColourInputHigh = 8421631;   // light red
inline constexpr uint32_t kColourInputLow = 16777215;   // white
inline constexpr uint32_t kColourOutputHigh = 255;      // red
inline constexpr uint32_t kColourOutputLow = 12632256;  // silver

constexpr uint32_t PinColour(bool output, bool level) {
    if (output) return level ? kColourOutputHigh : kColourOutputLow;
    return level ? kColourInputHigh : kColourInputLow;
}

}  // namespace tarnwick
