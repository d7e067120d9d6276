/*
 * Checks label numbers against the 256 table entries and reports one outside 0..255 as a
 * LabelRangeError whose text quotes it, e.g. -1 gives "Label number -1 is out of range (0 to
 * 255)".
 */
#include "model/LabelNumber.h"

namespace tarnwick {

bool IsLabelNumber(int64_t number) { return number >= 0 && number < kLabelCount; }

std::string LabelRangeMessage(int64_t number) {
    return "Label number " + std::to_string(number) + " is out of range (0 to 255)";
}

LabelRangeError::LabelRangeError(int64_t number) : ConversionError(Message{LabelRangeMessage(number)}) {}

uint8_t ReadLabelNumber(const std::string& text) {
    const int32_t number = StrToInt(text);
    // StrToInt returns int32_t, and IsLabelNumber widens it, so both negative numbers and numbers
    // above 255 throw before the narrowing cast.
    if (!IsLabelNumber(number)) throw LabelRangeError(number);
    return static_cast<uint8_t>(number);
}

}  // namespace tarnwick
