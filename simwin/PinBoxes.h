#pragma once
// The simulator window numbers its pin check boxes by control: the High row
// is CheckBox17 (D0) to CheckBox24 (D7), the Low row CheckBox9 (D0) to
// CheckBox16 (D7). Everything that turns a pin into a box or back asks here.
namespace tarnwick {

inline constexpr int kFirstPinBox = 9;
inline constexpr int kLastPinBox = 24;

constexpr int HighBox(int pin) { return 17 + pin; }
constexpr int LowBox(int pin) { return 9 + pin; }
constexpr bool IsPinBox(int box) { return box >= kFirstPinBox && box <= kLastPinBox; }
constexpr bool IsHighBox(int box) { return box >= HighBox(0); }
constexpr int PinOfBox(int box) { return IsHighBox(box) ? box - HighBox(0) : box - LowBox(0); }

}  // namespace tarnwick
