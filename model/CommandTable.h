#pragma once
// The vocabulary behind the 72 command buttons, indexed by the button's Tag:
// what each command enters into the listing, what its button shows and what
// it does.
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
const std::string& ButtonCaption(int tag);  // the command button's caption, blanks included
const std::string& CommandMeaning(int tag); // what the command does: one line, no trailing full stop
std::optional<Op> OpcodeOf(int tag);        // none for label and remark

// An opcode as it begins a listing line: "0x" and two upper-case hex digits.
std::string CodeText(Op op);

}  // namespace tarnwick
