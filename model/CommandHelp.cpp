#include "model/CommandHelp.h"

#include <stdexcept>

#include "model/CommandTable.h"

namespace tarnwick {

namespace {

// Indexed by Tag. The texts describe the simulator's effect; where the board's
// interpreter is known to differ (display, built-in subroutines) they say so.
// k is the operand value (0..255), L a label, x a bit number or shift count.
const std::string kMeanings[kCommandCount] = {
    /*  0 */ "A := k",
    /*  1 */ "B0 := k",
    /*  2 */ "C := k (the counter of C*Goto)",
    /*  3 */ "D := k (the counter of D*Goto)",
    /*  4 */ "port output register Pout := k; pins that Pdir makes outputs drive these levels",
    /*  5 */ "port direction register Pdir := k; a 1 bit makes pin Dx an output (marked X in the simulator)",
    /*  6 */ "pull-up register := k; an input pin with its pull-up on reads 1 unless driven low",
    /*  7 */ "on the board: show A on the display at position k; the simulator has no display and instead switches off the pull-ups whose bits are 1 in k",
    /*  8 */ "PWM output 1 := k (0..255), shown by the bar PWM1",
    /*  9 */ "PWM output 2 := k (0..255), shown by the bar PWM2",
    /* 10 */ "A := A AND k (bitwise)",
    /* 11 */ "A := A OR k (bitwise)",
    /* 12 */ "wait k microseconds; the simulator does not wait",
    /* 13 */ "wait k milliseconds (the simulator skips delays in single-step mode)",
    /* 14 */ "wait k seconds (the simulator skips delays in single-step mode)",
    /* 15 */ "wait k minutes (the simulator skips delays in single-step mode)",
    /* 16 */ "place label L here, numbered one above the label number in Edit5; no instruction",
    /* 17 */ "jump to label L",
    /* 18 */ "call the subroutine at label L: push the return address and jump (the simulator jumps only if L lies before the last instruction); labels 240..255 are the built-in subroutines, of which the simulator has 247",
    /* 19 */ "jump to label L if A = Bm",
    /* 20 */ "jump to label L if A > Bm (unsigned)",
    /* 21 */ "jump to label L if A < Bm (unsigned)",
    /* 22 */ "if C is not 0: C := C - 1 and jump to label L; if C is 0 go on (a loop body before it runs C + 1 times)",
    /* 23 */ "if D is not 0: D := D - 1 and jump to label L; if D is 0 go on",
    /* 24 */ "A := A + 1 (255 + 1 gives 0)",
    /* 25 */ "A := A - 1 (0 - 1 gives 255)",
    /* 26 */ "A := A + Bm, modulo 256",
    /* 27 */ "A := A - Bm, modulo 256",
    /* 28 */ "A := A × Bm, low 8 bits",
    /* 29 */ "A := A ÷ Bm, integer quotient (the simulator gives 255 for Bm = 0)",
    /* 30 */ "A := A AND Bm (bitwise)",
    /* 31 */ "A := A OR Bm (bitwise)",
    /* 32 */ "A := A XOR Bm (bitwise)",
    /* 33 */ "A := A shifted left by one bit, low 8 bits",
    /* 34 */ "A := A shifted right by one bit",
    /* 35 */ "A := NOT A (every bit inverted)",
    /* 36 */ "B0 := A",
    /* 37 */ "A := B0",
    /* 38 */ "C := A",
    /* 39 */ "A := C",
    /* 40 */ "D := A",
    /* 41 */ "A := D",
    /* 42 */ "A := RAM[n], then n := n + 1",
    /* 43 */ "RAM[n] := A, then n := n + 1",
    /* 44 */ "A := analog input AD0 (0..255)",
    /* 45 */ "A := analog input AD1 (0..255)",
    /* 46 */ "A := analog input AD2 (0..255)",
    /* 47 */ "A := the levels of all eight pins D0..D7",
    /* 48 */ "A := the level of pin D0 (0 or 1)",
    /* 49 */ "A := the number last entered in the terminal's input field; nothing waits for input",
    /* 50 */ "send A in decimal to the terminal line (the simulator replaces the line's text)",
    /* 51 */ "PWM output 1 := A",
    /* 52 */ "PWM output 2 := A",
    /* 53 */ "port output register Pout := A",
    /* 54 */ "return to the instruction after the last Gosub (pop the return address)",
    /* 55 */ "end of the program; the simulator stops",
    /* 56 */ "do nothing",
    /* 57 */ "remark: a line of text for the reader; no instruction",
    /* 58 */ "m := k; m selects the register Bm (B0..B15; above 15 the simulator uses B(m mod 16))",
    /* 59 */ "A := n",
    /* 60 */ "n := A",
    /* 61 */ "A := m",
    /* 62 */ "m := A",
    /* 63 */ "A := Bm",
    /* 64 */ "Bm := A",
    /* 65 */ "read pin Dx, x = k: the simulator gives A = 0 (low) or 2 to the power x (high), not 0 or 1",
    /* 66 */ "n := k; n addresses the RAM of [Bn+]",
    /* 67 */ "set pin Dx, x = k: high if A is not 0, low if A is 0; the simulator takes the other bits of Pout from the present pin levels",
    /* 68 */ "A := A shifted right by k bits (0 for k from 8 to 31)",
    /* 69 */ "A := A shifted left by k bits, low 8 bits",
    /* 70 */ "wait while D0 is low, jump to label L when it turns high; reached with D0 already high it goes on; the simulator reads D0's High box only and at the jump sets A := address of L - 1 and B0 := 1",
    /* 71 */ "wait while D0 is high, jump to label L when it turns low; reached with D0 already low it goes on; the simulator reads D0's High box only and at the jump sets A := address of L - 1 and B0 := 1",
};

// The captions of the editor's command buttons, without leading and trailing
// blanks; they differ from the listing captions in places.
const std::string kButtonCaptions[kCommandCount] = {
    /*  0 */ "A =",
    /*  1 */ "B0 =",
    /*  2 */ "C =",
    /*  3 */ "D =",
    /*  4 */ "Pout =",
    /*  5 */ "Pdir=",
    /*  6 */ "Pullup =",
    /*  7 */ "display A :",
    /*  8 */ "PWM1 =",
    /*  9 */ "PWM 2 =",
    /* 10 */ "A = A And",
    /* 11 */ "A = A Or",
    /* 12 */ "Delay \u00b5s =",
    /* 13 */ "Delay ms =",
    /* 14 */ "Delay s =",
    /* 15 */ "Delay min =",
    /* 16 */ "Label L",
    /* 17 */ "Goto L",
    /* 18 */ "Gosub L",
    /* 19 */ "If A=Bm Goto L",
    /* 20 */ "If A>Bm Goto L",
    /* 21 */ "If A<Bm Goto L",
    /* 22 */ "C*Goto L",
    /* 23 */ "D*Goto L",
    /* 24 */ "A = A + 1",
    /* 25 */ "A = A - 1",
    /* 26 */ "A = A + Bm",
    /* 27 */ "A = A - Bm",
    /* 28 */ "A = A * Bm",
    /* 29 */ "A = A / Bm",
    /* 30 */ "A = A And  Bm",
    /* 31 */ "A = A Or Bm",
    /* 32 */ "A = A Xor Bm",
    /* 33 */ "A = A Shl 1",
    /* 34 */ "A = A Shr 1",
    /* 35 */ "A = Not A",
    /* 36 */ "B0 = A",
    /* 37 */ "A = B0",
    /* 38 */ "C = A",
    /* 39 */ "A = C",
    /* 40 */ "D = A",
    /* 41 */ "A = D",
    /* 42 */ "A = [Bn+]",
    /* 43 */ "[Bn+] = A",
    /* 44 */ "A = AD0",
    /* 45 */ "A = AD1",
    /* 46 */ "A = AD2",
    /* 47 */ "A = Pin",
    /* 48 */ "A = Pin D0",
    /* 49 */ "Input A",
    /* 50 */ "Print A",
    /* 51 */ "PWM1=A",
    /* 52 */ "PWM2 = A",
    /* 53 */ "Pout = A",
    /* 54 */ "Return",
    /* 55 */ "End",
    /* 56 */ "Nop",
    /* 57 */ "Rem",
    /* 58 */ "m =",
    /* 59 */ "A = n",
    /* 60 */ "n = A",
    /* 61 */ "A = m",
    /* 62 */ "m = A",
    /* 63 */ "A = Bm",
    /* 64 */ "Bm = A",
    /* 65 */ "A = in x",
    /* 66 */ "n =",
    /* 67 */ "out x = A",
    /* 68 */ "A shr x",
    /* 69 */ "A shl x",
    /* 70 */ "On L-H Goto",
    /* 71 */ "On H-L Goto",
};

int CheckedTag(int tag) {
    if (!IsCommandTag(tag)) throw std::out_of_range("command tag " + std::to_string(tag));
    return tag;
}

}  // namespace

const std::string& CommandMeaning(int tag) { return kMeanings[CheckedTag(tag)]; }

const std::string& ButtonCaption(int tag) { return kButtonCaptions[CheckedTag(tag)]; }

std::string OperandField(int tag) {
    const std::string& source = OperandSource(CheckedTag(tag));
    if (source == "0") return "none";
    if (source == "5" || source == "6") return "Edit" + source + ": label number";
    if (source == "7") return "Edit7: remark text";
    return "Edit" + source + ": number";
}

std::string TrimmedCaption(int tag) {
    std::string caption = Caption(CheckedTag(tag));
    caption.erase(caption.find_last_not_of(' ') + 1);
    return caption;
}

std::string CommandTooltip(int tag) {
    std::string text = TrimmedCaption(tag) + " \u2014 " + CommandMeaning(tag);
    const std::string field = OperandField(tag);
    if (field != "none") text += " (field: " + field + ")";
    return text;
}

}  // namespace tarnwick
