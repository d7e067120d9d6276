#pragma once
// The texts that explain a command, made from its row of the command table:
// the command reference (docs/commands.md) and the buttons' tooltips.
#include <string>

namespace tarnwick {

// Each throws std::out_of_range for a Tag outside 0..71.
std::string OperandKind(int tag);     // "none", "number", "label number" or "remark text"
std::string OperandField(int tag);    // e.g. "none", "Edit1: number", "Edit5: label number"
std::string CommandTooltip(int tag);  // e.g. "Goto L — jump to label L (operand: the label number in this row's field)"
std::string TrimmedCaption(int tag);  // the listing caption without its trailing blanks

}  // namespace tarnwick
