#pragma once
// Label numbers index the 256 entries of LabelTable. A number outside 0..255
// is refused with a message instead of being used.
#include <cstdint>
#include <string>

#include "model/ParseNumber.h"

namespace tarnwick {

inline constexpr int kLabelCount = 256;

bool IsLabelNumber(int64_t number);

// "Label number 300 is out of range (0 to 255)"
std::string LabelRangeMessage(int64_t number);

// Stops an action like an unreadable label number does, so whoever catches
// ConversionError shows it too.
class LabelRangeError : public ConversionError {
public:
    explicit LabelRangeError(int64_t number);
};

// A label number text read strictly (the plain integer syntax; any failure
// throws ConversionError), which must lie in 0..255 (else LabelRangeError).
uint8_t ReadLabelNumber(const std::string& text);

}  // namespace tarnwick
