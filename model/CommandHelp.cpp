#include "model/CommandHelp.h"

#include "model/CommandTable.h"

namespace tarnwick {

std::string OperandKind(int tag) {
    const std::string& source = OperandSource(tag);
    if (source == "0") return "none";
    if (source == "5" || source == "6") return "label number";
    if (source == "7") return "remark text";
    return "number";
}

std::string OperandField(int tag) {
    const std::string kind = OperandKind(tag);
    return kind == "none" ? kind : "Edit" + OperandSource(tag) + ": " + kind;
}

std::string TrimmedCaption(int tag) {
    std::string caption = Caption(tag);
    caption.erase(caption.find_last_not_of(' ') + 1);
    return caption;
}

// The operand fields are named by their place: each row of buttons has its
// field, at the end of rows 1 to 6 and beside the Rem button.
std::string CommandTooltip(int tag) {
    std::string text = TrimmedCaption(tag) + " \u2014 " + CommandMeaning(tag);
    const std::string kind = OperandKind(tag);
    if (kind != "none") text += " (operand: the " + kind + " in this row's field)";
    return text;
}

}  // namespace tarnwick
