#pragma once
// What each of the 72 commands does, as the simulator carries it out, and
// which edit field supplies its operand. One table feeds the command
// reference (docs/commands.md) and the buttons' tooltips.
#include <string>

namespace tarnwick {

// Each throws std::out_of_range for a Tag outside 0..71.
const std::string& CommandMeaning(int tag);  // one line, no trailing full stop
std::string OperandField(int tag);           // e.g. "none", "Edit1: number", "Edit5: label number"
std::string CommandTooltip(int tag);         // e.g. "Goto L — jump to label L (field: Edit5: label number)"
std::string TrimmedCaption(int tag);         // the listing caption without its trailing blanks
const std::string& ButtonCaption(int tag);   // the command button's caption, without outer blanks

}  // namespace tarnwick
