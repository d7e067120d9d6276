// The grid of the 72 command buttons: 13 rows, six columns, the operand
// field of a row in column 5. A command is known by its Tag only; the
// captions here are the buttons', not the listing's.
#include "editor/Fennick.h"

namespace {

constexpr int kRowTop[14] = {0, 16, 45, 77, 109, 141, 173, 205, 237, 269, 301, 333, 365, 397};
constexpr int C1 = 205, C2 = 308, C3 = 410, C4 = 513, C5 = 614, C6 = 720;

struct GridButton {
    QPushButton* TForm1::*member;
    int tag;
    const char* caption;
    int row;
    int left;
};

// Row 1 is denser: six narrow buttons before Edit1.
const GridButton kGrid[] = {
    {&TForm1::Button1, 0, "A = ", 1, 208},
    {&TForm1::Button2, 1, "B0 =", 1, 280},
    {&TForm1::Button3, 2, "C = ", 1, 348},
    {&TForm1::Button4, 3, "D = ", 1, 416},
    {&TForm1::Button74, 66, "n =", 1, 488},
    {&TForm1::Button67, 58, "m =", 1, 556},
    {&TForm1::Button75, 65, "A = in x", 1, C6},

    {&TForm1::Button5, 4, "Pout =", 2, C1},
    {&TForm1::Button6, 5, "Pdir=", 2, C2},
    {&TForm1::Button7, 6, "Pullup =", 2, C3},
    {&TForm1::Button8, 7, "display A :", 2, C4},
    {&TForm1::Button76, 67, " out x = A", 2, C6},

    {&TForm1::Button9, 8, "PWM1 = ", 3, C1},
    {&TForm1::Button10, 9, "PWM 2 =", 3, C2},
    {&TForm1::Button11, 10, "A = A And ", 3, C3},
    {&TForm1::Button12, 11, "A = A Or ", 3, C4},
    {&TForm1::Button77, 69, "A shl x", 3, C6},

    {&TForm1::Button13, 12, "Delay \u00b5s =  ", 4, C1},
    {&TForm1::Button14, 13, "Delay ms =  ", 4, C2},
    {&TForm1::Button15, 14, "Delay s =  ", 4, C3},
    {&TForm1::Button16, 15, "Delay min =  ", 4, C4},
    {&TForm1::Button78, 68, "A shr x", 4, C6},

    {&TForm1::Button17, 16, "Label L", 5, C1},
    {&TForm1::Button18, 17, "Goto L ", 5, C2},
    {&TForm1::Button19, 18, "Gosub L ", 5, C3},
    {&TForm1::Button20, 19, "If A=Bm Goto L", 5, C4},
    {&TForm1::Button79, 70, "On L-H Goto", 5, C6},

    {&TForm1::Button21, 20, "If A>Bm Goto L", 6, C1},
    {&TForm1::Button22, 21, "If A<Bm Goto L", 6, C2},
    {&TForm1::Button23, 22, "C*Goto L", 6, C3},
    {&TForm1::Button24, 23, "D*Goto L", 6, C4},
    {&TForm1::Button80, 71, "On H-L Goto", 6, C6},

    {&TForm1::Button25, 24, "A = A + 1", 7, C1},
    {&TForm1::Button26, 25, "A = A - 1", 7, C2},
    {&TForm1::Button27, 26, "A = A + Bm", 7, C3},
    {&TForm1::Button28, 27, "A = A - Bm", 7, C4},
    {&TForm1::Button29, 28, "A = A * Bm", 7, C5},
    {&TForm1::Button70, 61, "A = m", 7, C6},

    {&TForm1::Button30, 29, "A = A / Bm", 8, C1},
    {&TForm1::Button31, 30, "A = A And  Bm", 8, C2},
    {&TForm1::Button32, 31, "A = A Or Bm", 8, C3},
    {&TForm1::Button33, 32, "A = A Xor Bm", 8, C4},
    {&TForm1::Button34, 33, "A = A Shl 1", 8, C5},
    {&TForm1::Button71, 62, "m = A", 8, C6},

    {&TForm1::Button35, 34, "A = A Shr 1", 9, C1},
    {&TForm1::Button36, 35, "A = Not A", 9, C2},
    {&TForm1::Button37, 36, "B0 = A", 9, C3},
    {&TForm1::Button38, 37, "A = B0", 9, C4},
    {&TForm1::Button43, 42, "A = [Bn+]", 9, C5},
    {&TForm1::Button72, 63, "A = Bm", 9, C6},

    {&TForm1::Button40, 39, "A = C", 10, C1},
    {&TForm1::Button39, 38, "C = A", 10, C2},
    {&TForm1::Button41, 40, "D = A", 10, C3},
    {&TForm1::Button42, 41, "A = D", 10, C4},
    {&TForm1::Button44, 43, "[Bn+] = A", 10, C5},
    {&TForm1::Button73, 64, "Bm = A", 10, C6},

    {&TForm1::Button45, 44, "A = AD0", 11, C1},
    {&TForm1::Button46, 45, "A = AD1", 11, C2},
    {&TForm1::Button47, 46, "A = AD2", 11, C3},
    {&TForm1::Button48, 47, "A = Pin", 11, C4},
    {&TForm1::Button49, 48, "A = Pin D0", 11, C5},
    {&TForm1::Button68, 59, "A = n", 11, C6},

    {&TForm1::Button50, 49, "Input A", 12, C1},
    {&TForm1::Button51, 50, "Print A", 12, C2},
    {&TForm1::Button52, 51, "PWM1=A", 12, C3},
    {&TForm1::Button53, 52, "PWM2 = A", 12, C4},
    {&TForm1::Button54, 53, "Pout = A", 12, C5},
    {&TForm1::Button69, 60, "n = A", 12, C6},

    {&TForm1::Button55, 54, "Return", 13, C1},
    {&TForm1::Button56, 55, "End", 13, C2},
    {&TForm1::Button57, 56, "Nop", 13, C3},
    {&TForm1::Button58, 57, "Rem", 13, C4},
};

int Width(const GridButton& b) {
    if (b.left == C6) return 72;
    return b.row == 1 ? 50 : 94;
}

}  // namespace

void TForm1::CreateCommandButtons() {
    for (const GridButton& g : kGrid) {
        auto* b = new QPushButton(QString::fromUtf8(g.caption), this);
        b->setGeometry(g.left, kRowTop[g.row], Width(g), 26);
        b->setProperty("Tag", g.tag);
        this->*g.member = b;
    }
}
