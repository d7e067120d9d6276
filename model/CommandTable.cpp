/*
 * Holds one constant row per command, in Tag order: its opcode (none for Label and Remark),
 * listing caption, operand source, button caption and meaning. A compile-time check ties each
 * row's Tag to its index. The first valid lookup builds a static array of string rows, whose code
 * text is "0x" plus the opcode's hex byte, or fourteen blanks for a command with no opcode. Every
 * accessor checks the Tag, throws std::out_of_range outside the table, and returns a reference
 * into that static array, which stays valid until the program exits. Command entry joins code
 * text, operand byte and caption into a listing line; the help texts come from the operand source
 * and meaning.
 */
#include "model/CommandTable.h"

#include <array>
#include <stdexcept>

#include "model/LineRules.h"

namespace tarnwick {

namespace {

// op is empty for Label and Remark, which are not instructions. operandSource is a one-digit
// string: 1 to 7 name the Edit field the operand comes from, and 0 means no operand. Command entry
// reads its first character as that digit.
struct CommandDef {
    Tag tag;
    std::optional<Op> op;
    const char* caption;
    const char* operandSource;
    const char* button;
    const char* meaning;
};

// One row a command, in Tag order: the listing caption (trailing blanks
// included), the operand source, the caption of the command's button (which
// differs from the listing's in places, blanks included) and what the
// command does, as the simulator carries it out; where the board's
// interpreter is known to differ (display, built-in subroutines) it says so.
// k is the operand value (0..255), L a label, x a bit number or shift count.
// "\xC2\xB5" is µ in UTF-8.
constexpr CommandDef kDefs[kCommandCount] = {
    {Tag::SetA, Op::SetA, "A = ", "1", "A = ",
     "A := k"},
    {Tag::SetB0, Op::SetB0, "B0 = ", "1", "B0 =",
     "B0 := k"},
    {Tag::SetC, Op::SetC, "C = ", "1", "C = ",
     "C := k (the counter of C*Goto)"},
    {Tag::SetD, Op::SetD, "D = ", "1", "D = ",
     "D := k (the counter of D*Goto)"},
    {Tag::SetPout, Op::SetPout, "Pout = ", "2", "Pout =",
     "port output register Pout := k; pins that Pdir makes outputs drive these levels"},
    {Tag::SetPdir, Op::SetPdir, "Pdir = ", "2", "Pdir=",
     "port direction register Pdir := k; a 1 bit makes pin Dx an output (marked X in the simulator)"},
    {Tag::SetPullup, Op::SetPullup, "Pullup = ", "2", "Pullup =",
     "pull-up register := k; an input pin with its pull-up on reads 1 unless driven low"},
    {Tag::DisplayA, Op::DisplayA, "display A, Pos: ", "2", "display A :",
     "on the board: show A on the display at position k; the simulator has no display and instead switches off the pull-ups whose bits are 1 in k"},
    {Tag::SetPwm1, Op::SetPwm1, "PWM1 = ", "3", "PWM1 = ",
     "PWM output 1 := k (0..255), shown by the bar PWM1"},
    {Tag::SetPwm2, Op::SetPwm2, "PWM2 = ", "3", "PWM 2 =",
     "PWM output 2 := k (0..255), shown by the bar PWM2"},
    {Tag::AndN, Op::AndN, "A = A AND = ", "3", "A = A And ",
     "A := A AND k (bitwise)"},
    {Tag::OrN, Op::OrN, "A = A OR = ", "3", "A = A Or ",
     "A := A OR k (bitwise)"},
    {Tag::DelayUs, Op::DelayUs, "Delay \xC2\xB5s = ", "4", "Delay \xC2\xB5s =  ",
     "wait k microseconds; the simulator does not wait"},
    {Tag::DelayMs, Op::DelayMs, "Delay ms = ", "4", "Delay ms =  ",
     "wait k milliseconds (the simulator skips delays in single-step mode)"},
    {Tag::DelayS, Op::DelayS, "Delay s = ", "4", "Delay s =  ",
     "wait k seconds (the simulator skips delays in single-step mode)"},
    {Tag::DelayMin, Op::DelayMin, "Delay min = ", "4", "Delay min =  ",
     "wait k minutes (the simulator skips delays in single-step mode)"},
    {Tag::Label, std::nullopt, "Label L", "5", "Label L",
     "place label L here, numbered one above the label number in its row's field; no instruction"},
    {Tag::Goto, Op::Goto, "Goto L", "5", "Goto L ",
     "jump to label L"},
    {Tag::Gosub, Op::Gosub, "Gosub L", "5", "Gosub L ",
     "call the subroutine at label L: push the return address and jump (the simulator jumps only if L lies before the last instruction); labels 240..255 are the built-in subroutines, of which the simulator has 247"},
    {Tag::IfAEqualBmGoto, Op::IfAEqualBmGoto, "If A=Bm Goto L", "5", "If A=Bm Goto L",
     "jump to label L if A = Bm"},
    {Tag::IfAAboveBmGoto, Op::IfAAboveBmGoto, "If A>Bm Goto L", "6", "If A>Bm Goto L",
     "jump to label L if A > Bm (unsigned)"},
    {Tag::IfABelowBmGoto, Op::IfABelowBmGoto, "If A<Bm Goto L", "6", "If A<Bm Goto L",
     "jump to label L if A < Bm (unsigned)"},
    {Tag::CCountGoto, Op::CCountGoto, "C*Goto L", "6", "C*Goto L",
     "if C is not 0: C := C - 1 and jump to label L; if C is 0 go on (a loop body before it runs C + 1 times)"},
    {Tag::DCountGoto, Op::DCountGoto, "D*Goto L", "6", "D*Goto L",
     "if D is not 0: D := D - 1 and jump to label L; if D is 0 go on"},
    {Tag::IncA, Op::IncA, "A = A + 1", "0", "A = A + 1",
     "A := A + 1 (255 + 1 gives 0)"},
    {Tag::DecA, Op::DecA, "A = A - 1", "0", "A = A - 1",
     "A := A - 1 (0 - 1 gives 255)"},
    {Tag::AddBm, Op::AddBm, "A = A + Bm", "0", "A = A + Bm",
     "A := A + Bm, modulo 256"},
    {Tag::SubBm, Op::SubBm, "A = A - Bm", "0", "A = A - Bm",
     "A := A - Bm, modulo 256"},
    {Tag::MulBm, Op::MulBm, "A = A * Bm", "0", "A = A * Bm",
     "A := A \u00d7 Bm, low 8 bits"},
    {Tag::DivBm, Op::DivBm, "A = A / Bm", "0", "A = A / Bm",
     "A := A \u00f7 Bm, integer quotient (the simulator gives 255 for Bm = 0)"},
    {Tag::AndBm, Op::AndBm, "A = A And Bm", "0", "A = A And  Bm",
     "A := A AND Bm (bitwise)"},
    {Tag::OrBm, Op::OrBm, "A = A Or Bm", "0", "A = A Or Bm",
     "A := A OR Bm (bitwise)"},
    {Tag::XorBm, Op::XorBm, "A = A Xor Bm", "0", "A = A Xor Bm",
     "A := A XOR Bm (bitwise)"},
    {Tag::ShlA, Op::ShlA, "A = A Shl 1", "0", "A = A Shl 1",
     "A := A shifted left by one bit, low 8 bits"},
    {Tag::ShrA, Op::ShrA, "A = A Shr 1", "0", "A = A Shr 1",
     "A := A shifted right by one bit"},
    {Tag::NotA, Op::NotA, "A = Not A", "0", "A = Not A",
     "A := NOT A (every bit inverted)"},
    {Tag::B0FromA, Op::B0FromA, "B0 = A", "0", "B0 = A",
     "B0 := A"},
    {Tag::AFromB0, Op::AFromB0, "A = B0", "0", "A = B0",
     "A := B0"},
    {Tag::CFromA, Op::CFromA, "C = A", "0", "C = A",
     "C := A"},
    {Tag::AFromC, Op::AFromC, "A = C", "0", "A = C",
     "A := C"},
    {Tag::DFromA, Op::DFromA, "D = A", "0", "D = A",
     "D := A"},
    {Tag::AFromD, Op::AFromD, "A = D", "0", "A = D",
     "A := D"},
    {Tag::AFromBnPlus, Op::AFromBnPlus, "A = [Bn+]", "0", "A = [Bn+]",
     "A := RAM[n], then n := n + 1"},
    {Tag::BnPlusFromA, Op::BnPlusFromA, "[Bn+] = A", "0", "[Bn+] = A",
     "RAM[n] := A, then n := n + 1"},
    {Tag::AFromAd0, Op::AFromAd0, "A = AD0", "0", "A = AD0",
     "A := analog input AD0 (0..255)"},
    {Tag::AFromAd1, Op::AFromAd1, "A = AD1", "0", "A = AD1",
     "A := analog input AD1 (0..255)"},
    {Tag::AFromAd2, Op::AFromAd2, "A = AD2", "0", "A = AD2",
     "A := analog input AD2 (0..255)"},
    {Tag::AFromPin, Op::AFromPin, "A = Pin", "0", "A = Pin",
     "A := the levels of all eight pins D0..D7"},
    {Tag::AFromPin0, Op::AFromPin0, "A = Pin0", "0", "A = Pin D0",
     "A := the level of pin D0 (0 or 1)"},
    {Tag::InputA, Op::InputA, "Input A", "0", "Input A",
     "A := the number last entered in the terminal's input field; nothing waits for input"},
    {Tag::PrintA, Op::PrintA, "Print A", "0", "Print A",
     "send A in decimal to the terminal line (the simulator replaces the line's text)"},
    {Tag::Pwm1FromA, Op::Pwm1FromA, "PWM1 = A", "0", "PWM1=A",
     "PWM output 1 := A"},
    {Tag::Pwm2FromA, Op::Pwm2FromA, "PWM2 = A", "0", "PWM2 = A",
     "PWM output 2 := A"},
    {Tag::PoutFromA, Op::PoutFromA, "Pout = A", "0", "Pout = A",
     "port output register Pout := A"},
    {Tag::Return, Op::Return, "Return", "0", "Return",
     "return to the instruction after the last Gosub (pop the return address)"},
    {Tag::End, Op::End, "End", "0", "End",
     "end of the program; the simulator stops"},
    {Tag::Nop, Op::Nop, "Nop", "0", "Nop",
     "do nothing"},
    {Tag::Remark, std::nullopt, "Rem ", "7", "Rem",
     "remark: a line of text for the reader; no instruction"},
    {Tag::SetM, Op::SetM, "m = ", "1", "m =",
     "m := k; m selects the register Bm (B0..B15; above 15 the simulator uses B(m mod 16))"},
    {Tag::AFromN, Op::AFromN, "A = n ", "0", "A = n",
     "A := n"},
    {Tag::NFromA, Op::NFromA, "n = A ", "0", "n = A",
     "n := A"},
    {Tag::AFromM, Op::AFromM, "A = m ", "0", "A = m",
     "A := m"},
    {Tag::MFromA, Op::MFromA, "m = A ", "0", "m = A",
     "m := A"},
    {Tag::AFromBm, Op::AFromBm, "A = Bm ", "0", "A = Bm",
     "A := Bm"},
    {Tag::BmFromA, Op::BmFromA, "Bm = A ", "0", "Bm = A",
     "Bm := A"},
    {Tag::AFromInX, Op::AFromInX, "A = in ", "1", "A = in x",
     "read pin Dx, x = k: the simulator gives A = 0 (low) or 2 to the power x (high), not 0 or 1"},
    {Tag::SetN, Op::SetN, "n = ", "1", "n =",
     "n := k; n addresses the RAM of [Bn+]"},
    {Tag::OutXFromA, Op::OutXFromA, "A = out  ", "2", " out x = A",
     "set pin Dx, x = k: high if A is not 0, low if A is 0; the simulator takes the other bits of Pout from the present pin levels"},
    {Tag::ShrAX, Op::ShrAX, "A = A shr  ", "4", "A shr x",
     "A := A shifted right by k bits (0 for k from 8 to 31)"},
    {Tag::ShlAX, Op::ShlAX, "A = A shl  ", "3", "A shl x",
     "A := A shifted left by k bits, low 8 bits"},
    {Tag::OnLoHiGoto, Op::OnLoHiGoto, "On lo-hi Goto L", "5", "On L-H Goto",
     "wait while D0 is low, jump to label L when it turns high; reached with D0 already high it goes on; the simulator reads D0's High box only and at the jump sets A := address of L - 1 and B0 := 1"},
    {Tag::OnHiLoGoto, Op::OnHiLoGoto, "On hi-lo Goto L", "6", "On H-L Goto",
     "wait while D0 is high, jump to label L when it turns low; reached with D0 already low it goes on; the simulator reads D0's High box only and at the jump sets A := address of L - 1 and B0 := 1"},
};

// Row and OpcodeOf index kDefs by Tag, so a missing or moved row would give a command the wrong
// data. This loop runs at compile time, and the static_assert below stops the build if any row's
// Tag differs from its index.
constexpr bool RowsInTagOrder() {
    for (int i = 0; i < kCommandCount; ++i)
        if (TagNumber(kDefs[i].tag) != i) return false;
    return true;
}
static_assert(RowsInTagOrder(), "row i of the command table is the button with Tag i");

// The strings of one command row, plus the code text that each listing line begins with.
struct CommandRow {
    std::string codeText;
    std::string caption;
    std::string operandSource;
    std::string button;
    std::string meaning;
};

// The range check comes first, so a bad Tag throws before the array is built and never indexes
// past it. The lambda runs once, on the first valid call, and C++ makes that one-time static
// initialisation thread-safe.
const CommandRow& Row(int tag) {
    if (!IsCommandTag(tag)) throw std::out_of_range("no command with Tag " + std::to_string(tag));
    static const std::array<CommandRow, kCommandCount> rows = [] {
        std::array<CommandRow, kCommandCount> r;
        for (int i = 0; i < kCommandCount; ++i) {
            const CommandDef& d = kDefs[i];
            // Goto, for example, gets "0x20", to which command entry adds the operand byte and two
            // blanks ("0x2006  Goto L2:"). Remark gets fourteen blanks, so a remark line reads
            // fourteen blanks, then "Rem ", then Edit7's text.
            r[i] = {d.op ? CodeText(*d.op) : std::string(14, ' '), d.caption, d.operandSource, d.button, d.meaning};
        }
        return r;
    }();
    return rows[tag];
}

}  // namespace

// The single range test behind every lookup: 0 to kCommandCount - 1.
bool IsCommandTag(int tag) { return tag >= 0 && tag < kCommandCount; }

// Each accessor throws through Row for an unknown Tag and otherwise returns a reference into the
// static rows.
const std::string& CodeText(int tag) { return Row(tag).codeText; }
const std::string& Caption(int tag) { return Row(tag).caption; }
const std::string& OperandSource(int tag) { return Row(tag).operandSource; }
const std::string& ButtonCaption(int tag) { return Row(tag).button; }
const std::string& CommandMeaning(int tag) { return Row(tag).meaning; }

// This reads kDefs directly, not through Row, so it repeats the range check itself. It returns an
// empty optional for Label and Remark.
std::optional<Op> OpcodeOf(int tag) {
    if (!IsCommandTag(tag)) throw std::out_of_range("no command with Tag " + std::to_string(tag));
    return kDefs[tag].op;
}

// "0x" followed by the opcode byte as two hex digits, for example "0x20" for Goto, as the listing
// shows.
std::string CodeText(Op op) { return "0x" + HexByte(uint8_t(op)); }

}  // namespace tarnwick
