#pragma once
// Colours are given as numbers with red in the low byte, green in the
// middle byte and blue in the high byte.
#include <QColor>
#include <cstdint>

inline QColor ColourNumber(uint32_t colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
