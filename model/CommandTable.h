#pragma once
// The vocabulary behind the 72 command buttons, indexed by the button's Tag.
#include <string>

namespace tarnwick {

inline constexpr int kCommandCount = 72;
inline constexpr int kLabelTag = 16;
inline constexpr int kRemarkTag = 57;

// Label resolution recognises jump lines by their opcode alone.
inline constexpr int kFirstJumpOpcode = 0x1E;
inline constexpr int kLastJumpOpcode = 0x26;

bool IsCommandTag(int tag);

// Each throws std::out_of_range for a Tag outside 0..71.
const std::string& CodeText(int tag);       // "0x" and two hex digits; 14 blanks for label and remark
const std::string& Caption(int tag);        // listing caption, trailing blanks included
const std::string& OperandSource(int tag);  // "0".."7": none, Edit1..Edit6, remark text

}  // namespace tarnwick
