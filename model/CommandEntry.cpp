#include "model/CommandTable.h"
#include "model/LabelNumber.h"
#include "model/LineRules.h"
#include "model/ParseNumber.h"
#include "model/Program.h"

namespace tarnwick {

void Program::Button1Click(int tag, OperandFields& fields) {
    if (!IsCommandTag(tag)) return;
    WarnAboutRange(tag, fields);
    if (tag == kLabelTag)
        EnterLabel(fields);
    else if (tag == kRemarkTag)
        EnterRemark(fields);
    else
        EnterInstruction(tag, fields);
}

// Advisory only: the command is entered after the message all the same.
void Program::WarnAboutRange(int tag, const OperandFields& fields) {
    switch (Tag(tag)) {
    case Tag::SetN:
        EnteredN = ParseNumber(fields[1]);
        break;
    case Tag::AFromBnPlus:
    case Tag::BnPlusFromA:
        if (EnteredN > 127) view_.ShowMessage("n max. = 127 bei Em = A");
        break;
    case Tag::SetM:
        EnteredM = ParseNumber(fields[1]);
        break;
    case Tag::AFromBm:
    case Tag::BmFromA:
        if (EnteredM > 15) view_.ShowMessage("m max. = 15 bei Em = A");
        break;
    case Tag::AFromInX:
        if (ParseNumber(fields[1]) > 7) view_.ShowMessage("x max. = 7 bei A = in x");
        break;
    case Tag::OutXFromA:
        if (ParseNumber(fields[2]) > 7) view_.ShowMessage("x max. = 7 bei A = out x");
        break;
    default:
        break;
    }
}

void Program::EnterLabel(OperandFields& fields) {
    // The new label gets the number after the one in Edit5.
    const int32_t number = static_cast<int32_t>(static_cast<uint16_t>(ParseNumber(fields[5]))) + 1;
    if (!IsLabelNumber(number)) {
        view_.ShowMessage(LabelRangeMessage(number));
        return;
    }
    LabelCounter = number;
    fields[5] = std::to_string(number);
    fields[6] = fields[5];
    const size_t before = lines.size();
    ZeileEinfuegen(std::string(14, ' ') + "L" + fields[5] + ":");
    --AddressCounter;
    // AddressCounter drifts once lines are deleted or a file is opened, so
    // it stands in for the address only when the label did not go in;
    // otherwise LabelKorrektur has just set the entry from the listing.
    if (lines.size() == before) LabelTable[number] = static_cast<uint8_t>(AddressCounter);
}

void Program::EnterRemark(const OperandFields& fields) {
    ZeileEinfuegen(CodeText(kRemarkTag) + Caption(kRemarkTag) + fields[7]);
    --AddressCounter;
}

void Program::EnterInstruction(int tag, const OperandFields& fields) {
    const int source = OperandSource(tag)[0] - '0';
    std::string operandByte = "00";
    std::string operandText;
    if (source >= 1 && source <= 4) {
        operandByte = HexByte(static_cast<uint8_t>(ParseNumber(fields[source])));
        operandText = fields[source];
    } else if (source == 5 || source == 6) {
        const int32_t number = ParseNumber(fields[source]);
        // LabelKorrektur reads the number back from the line strictly: refuse
        // a text it could not read rather than leave a line that breaks it.
        StrToInt(fields[source]);
        if (!IsLabelNumber(number)) {
            view_.ShowMessage(LabelRangeMessage(number));
            return;
        }
        operandByte = HexByte(LabelTable[number]);
        operandText = fields[source] + ":";
    }
    const size_t before = lines.size();
    ZeileEinfuegen(CodeText(tag) + operandByte + "  " + Caption(tag) + operandText);
    if (lines.size() > before) WarnIfTooLong();
}

}  // namespace tarnwick
