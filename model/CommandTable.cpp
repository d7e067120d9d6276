#include "model/CommandTable.h"

#include <array>
#include <stdexcept>

#include "model/LineRules.h"

namespace tarnwick {

namespace {

struct CommandDef {
    Tag tag;
    std::optional<Op> op;
    const char* caption;
    const char* operandSource;
};

// "\xC2\xB5" is µ in UTF-8.
constexpr CommandDef kDefs[kCommandCount] = {
    {Tag::SetA, Op::SetA, "A = ", "1"},
    {Tag::SetB0, Op::SetB0, "B0 = ", "1"},
    {Tag::SetC, Op::SetC, "C = ", "1"},
    {Tag::SetD, Op::SetD, "D = ", "1"},
    {Tag::SetPout, Op::SetPout, "Pout = ", "2"},
    {Tag::SetPdir, Op::SetPdir, "Pdir = ", "2"},
    {Tag::SetPullup, Op::SetPullup, "Pullup = ", "2"},
    {Tag::DisplayA, Op::DisplayA, "display A, Pos: ", "2"},
    {Tag::SetPwm1, Op::SetPwm1, "PWM1 = ", "3"},
    {Tag::SetPwm2, Op::SetPwm2, "PWM2 = ", "3"},
    {Tag::AndN, Op::AndN, "A = A AND = ", "3"},
    {Tag::OrN, Op::OrN, "A = A OR = ", "3"},
    {Tag::DelayUs, Op::DelayUs, "Delay \xC2\xB5s = ", "4"},
    {Tag::DelayMs, Op::DelayMs, "Delay ms = ", "4"},
    {Tag::DelayS, Op::DelayS, "Delay s = ", "4"},
    {Tag::DelayMin, Op::DelayMin, "Delay min = ", "4"},
    {Tag::Label, std::nullopt, "Label L", "5"},
    {Tag::Goto, Op::Goto, "Goto L", "5"},
    {Tag::Gosub, Op::Gosub, "Gosub L", "5"},
    {Tag::IfAEqualBmGoto, Op::IfAEqualBmGoto, "If A=Bm Goto L", "5"},
    {Tag::IfAAboveBmGoto, Op::IfAAboveBmGoto, "If A>Bm Goto L", "6"},
    {Tag::IfABelowBmGoto, Op::IfABelowBmGoto, "If A<Bm Goto L", "6"},
    {Tag::CCountGoto, Op::CCountGoto, "C*Goto L", "6"},
    {Tag::DCountGoto, Op::DCountGoto, "D*Goto L", "6"},
    {Tag::IncA, Op::IncA, "A = A + 1", "0"},
    {Tag::DecA, Op::DecA, "A = A - 1", "0"},
    {Tag::AddBm, Op::AddBm, "A = A + Bm", "0"},
    {Tag::SubBm, Op::SubBm, "A = A - Bm", "0"},
    {Tag::MulBm, Op::MulBm, "A = A * Bm", "0"},
    {Tag::DivBm, Op::DivBm, "A = A / Bm", "0"},
    {Tag::AndBm, Op::AndBm, "A = A And Bm", "0"},
    {Tag::OrBm, Op::OrBm, "A = A Or Bm", "0"},
    {Tag::XorBm, Op::XorBm, "A = A Xor Bm", "0"},
    {Tag::ShlA, Op::ShlA, "A = A Shl 1", "0"},
    {Tag::ShrA, Op::ShrA, "A = A Shr 1", "0"},
    {Tag::NotA, Op::NotA, "A = Not A", "0"},
    {Tag::B0FromA, Op::B0FromA, "B0 = A", "0"},
    {Tag::AFromB0, Op::AFromB0, "A = B0", "0"},
    {Tag::CFromA, Op::CFromA, "C = A", "0"},
    {Tag::AFromC, Op::AFromC, "A = C", "0"},
    {Tag::DFromA, Op::DFromA, "D = A", "0"},
    {Tag::AFromD, Op::AFromD, "A = D", "0"},
    {Tag::AFromBnPlus, Op::AFromBnPlus, "A = [Bn+]", "0"},
    {Tag::BnPlusFromA, Op::BnPlusFromA, "[Bn+] = A", "0"},
    {Tag::AFromAd0, Op::AFromAd0, "A = AD0", "0"},
    {Tag::AFromAd1, Op::AFromAd1, "A = AD1", "0"},
    {Tag::AFromAd2, Op::AFromAd2, "A = AD2", "0"},
    {Tag::AFromPin, Op::AFromPin, "A = Pin", "0"},
    {Tag::AFromPin0, Op::AFromPin0, "A = Pin0", "0"},
    {Tag::InputA, Op::InputA, "Input A", "0"},
    {Tag::PrintA, Op::PrintA, "Print A", "0"},
    {Tag::Pwm1FromA, Op::Pwm1FromA, "PWM1 = A", "0"},
    {Tag::Pwm2FromA, Op::Pwm2FromA, "PWM2 = A", "0"},
    {Tag::PoutFromA, Op::PoutFromA, "Pout = A", "0"},
    {Tag::Return, Op::Return, "Return", "0"},
    {Tag::End, Op::End, "End", "0"},
    {Tag::Nop, Op::Nop, "Nop", "0"},
    {Tag::Remark, std::nullopt, "Rem ", "7"},
    {Tag::SetM, Op::SetM, "m = ", "1"},
    {Tag::AFromN, Op::AFromN, "A = n ", "0"},
    {Tag::NFromA, Op::NFromA, "n = A ", "0"},
    {Tag::AFromM, Op::AFromM, "A = m ", "0"},
    {Tag::MFromA, Op::MFromA, "m = A ", "0"},
    {Tag::AFromBm, Op::AFromBm, "A = Bm ", "0"},
    {Tag::BmFromA, Op::BmFromA, "Bm = A ", "0"},
    {Tag::AFromInX, Op::AFromInX, "A = in ", "1"},
    {Tag::SetN, Op::SetN, "n = ", "1"},
    {Tag::OutXFromA, Op::OutXFromA, "A = out  ", "2"},
    {Tag::ShrAX, Op::ShrAX, "A = A shr  ", "4"},
    {Tag::ShlAX, Op::ShlAX, "A = A shl  ", "3"},
    {Tag::OnLoHiGoto, Op::OnLoHiGoto, "On lo-hi Goto L", "5"},
    {Tag::OnHiLoGoto, Op::OnHiLoGoto, "On hi-lo Goto L", "6"},
};

constexpr bool RowsInTagOrder() {
    for (int i = 0; i < kCommandCount; ++i)
        if (TagNumber(kDefs[i].tag) != i) return false;
    return true;
}
static_assert(RowsInTagOrder(), "row i of the command table is the button with Tag i");

struct CommandRow {
    std::string codeText;
    std::string caption;
    std::string operandSource;
};

const CommandRow& Row(int tag) {
    if (!IsCommandTag(tag)) throw std::out_of_range("no command with Tag " + std::to_string(tag));
    static const std::array<CommandRow, kCommandCount> rows = [] {
        std::array<CommandRow, kCommandCount> r;
        for (int i = 0; i < kCommandCount; ++i) {
            const CommandDef& d = kDefs[i];
            r[i] = {d.op ? CodeText(*d.op) : std::string(14, ' '), d.caption, d.operandSource};
        }
        return r;
    }();
    return rows[tag];
}

}  // namespace

bool IsCommandTag(int tag) { return tag >= 0 && tag < kCommandCount; }

const std::string& CodeText(int tag) { return Row(tag).codeText; }
const std::string& Caption(int tag) { return Row(tag).caption; }
const std::string& OperandSource(int tag) { return Row(tag).operandSource; }

std::optional<Op> OpcodeOf(int tag) {
    if (!IsCommandTag(tag)) throw std::out_of_range("no command with Tag " + std::to_string(tag));
    return kDefs[tag].op;
}

std::string CodeText(Op op) { return "0x" + HexByte(uint8_t(op)); }

}  // namespace tarnwick
