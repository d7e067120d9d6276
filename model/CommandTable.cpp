#include "CommandTable.h"

#include <stdexcept>

namespace tarnwick {

namespace {

struct CommandRow {
    std::string codeText;
    std::string caption;
    std::string operandSource;
};

const std::string kNoCode(14, ' ');

// "\xC2\xB5" is µ in UTF-8.
const CommandRow kRows[kCommandCount] = {
    {"0x01", "A = ", "1"},
    {"0x02", "B0 = ", "1"},
    {"0x03", "C = ", "1"},
    {"0x04", "D = ", "1"},
    {"0x08", "Pout = ", "2"},
    {"0x09", "Pdir = ", "2"},
    {"0x0A", "Pullup = ", "2"},
    {"0x0B", "display A, Pos: ", "2"},
    {"0x10", "PWM1 = ", "3"},
    {"0x11", "PWM2 = ", "3"},
    {"0x12", "A = A AND = ", "3"},
    {"0x13", "A = A OR = ", "3"},
    {"0x18", "Delay \xC2\xB5s = ", "4"},
    {"0x19", "Delay ms = ", "4"},
    {"0x1A", "Delay s = ", "4"},
    {"0x1B", "Delay min = ", "4"},
    {kNoCode, "Label L", "5"},
    {"0x20", "Goto L", "5"},
    {"0x21", "Gosub L", "5"},
    {"0x22", "If A=Bm Goto L", "5"},
    {"0x23", "If A>Bm Goto L", "6"},
    {"0x24", "If A<Bm Goto L", "6"},
    {"0x25", "C*Goto L", "6"},
    {"0x26", "D*Goto L", "6"},
    {"0x28", "A = A + 1", "0"},
    {"0x29", "A = A - 1", "0"},
    {"0x2A", "A = A + Bm", "0"},
    {"0x2B", "A = A - Bm", "0"},
    {"0x2C", "A = A * Bm", "0"},
    {"0x2D", "A = A / Bm", "0"},
    {"0x2E", "A = A And Bm", "0"},
    {"0x2F", "A = A Or Bm", "0"},
    {"0x30", "A = A Xor Bm", "0"},
    {"0x31", "A = A Shl 1", "0"},
    {"0x32", "A = A Shr 1", "0"},
    {"0x33", "A = Not A", "0"},
    {"0x34", "B0 = A", "0"},
    {"0x35", "A = B0", "0"},
    {"0x36", "C = A", "0"},
    {"0x37", "A = C", "0"},
    {"0x38", "D = A", "0"},
    {"0x39", "A = D", "0"},
    {"0x3A", "A = [Bn+]", "0"},
    {"0x3B", "[Bn+] = A", "0"},
    {"0x3C", "A = AD0", "0"},
    {"0x3D", "A = AD1", "0"},
    {"0x3E", "A = AD2", "0"},
    {"0x3F", "A = Pin", "0"},
    {"0x40", "A = Pin0", "0"},
    {"0x41", "Input A", "0"},
    {"0x42", "Print A", "0"},
    {"0x43", "PWM1 = A", "0"},
    {"0x44", "PWM2 = A", "0"},
    {"0x45", "Pout = A", "0"},
    {"0x48", "Return", "0"},
    {"0x49", "End", "0"},
    {"0x4A", "Nop", "0"},
    {kNoCode, "Rem ", "7"},
    {"0x50", "m = ", "1"},
    {"0x51", "A = n ", "0"},
    {"0x52", "n = A ", "0"},
    {"0x53", "A = m ", "0"},
    {"0x54", "m = A ", "0"},
    {"0x55", "A = Bm ", "0"},
    {"0x56", "Bm = A ", "0"},
    {"0x57", "A = in ", "1"},
    {"0x58", "n = ", "1"},
    {"0x59", "A = out  ", "2"},
    {"0x5A", "A = A shr  ", "4"},
    {"0x5B", "A = A shl  ", "3"},
    {"0x1E", "On lo-hi Goto L", "5"},
    {"0x1F", "On hi-lo Goto L", "6"},
};

const CommandRow& Row(int tag) {
    if (!IsCommandTag(tag)) throw std::out_of_range("no command with Tag " + std::to_string(tag));
    return kRows[tag];
}

}  // namespace

bool IsCommandTag(int tag) { return tag >= 0 && tag < kCommandCount; }

const std::string& CodeText(int tag) { return Row(tag).codeText; }
const std::string& Caption(int tag) { return Row(tag).caption; }
const std::string& OperandSource(int tag) { return Row(tag).operandSource; }

}  // namespace tarnwick
