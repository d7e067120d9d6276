#pragma once
// The vocabulary behind the 72 command buttons, indexed by the button's Tag.
#include <optional>
#include <string>

#include "model/Opcode.h"

namespace tarnwick {

inline constexpr int kLabelTag = TagNumber(Tag::Label);
inline constexpr int kRemarkTag = TagNumber(Tag::Remark);

bool IsCommandTag(int tag);

// Each throws std::out_of_range for a Tag outside 0..71.
const std::string& CodeText(int tag);       // "0x" and two hex digits; 14 blanks for label and remark
const std::string& Caption(int tag);        // listing caption, trailing blanks included
const std::string& OperandSource(int tag);  // "0".."7": none, Edit1..Edit6, remark text
std::optional<Op> OpcodeOf(int tag);        // none for label and remark

// An opcode as it begins a listing line: "0x" and two upper-case hex digits.
std::string CodeText(Op op);

}  // namespace tarnwick
