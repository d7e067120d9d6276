// The grid of the 72 command buttons: 13 rows, six columns, the operand
// field of a row in column 5. A command is known by its Tag only; each
// button shows its caption from the command table's row.
#include "editor/Fennick.h"
#include "model/CommandTable.h"
#include "winkit/Text.h"

namespace {

// The top y of each row, indexed by GridButton::row; kGrid uses rows 1 to 13, so entry 0 is never
// read.
constexpr int kRowTop[14] = {0, 16, 45, 77, 109, 141, 173, 205, 237, 269, 301, 333, 365, 397};
// The left x of the six regular columns; row 1 places its first six buttons at its own x values
// and uses only C6 from this set.
constexpr int C1 = 205, C2 = 308, C3 = 410, C4 = 513, C5 = 614, C6 = 720;

// One grid entry: the TForm1 member that receives the widget, its command Tag, its grid row and
// its left x.
struct GridButton {
    QPushButton* TForm1::*member;
    int tag;
    int row;
    int left;
};

// Row 1 is denser: six narrow buttons before Edit1.
const GridButton kGrid[] = {
    {&TForm1::Button1, 0, 1, 208},
    {&TForm1::Button2, 1, 1, 280},
    {&TForm1::Button3, 2, 1, 348},
    {&TForm1::Button4, 3, 1, 416},
    {&TForm1::Button74, 66, 1, 488},
    {&TForm1::Button67, 58, 1, 556},
    {&TForm1::Button75, 65, 1, C6},

    {&TForm1::Button5, 4, 2, C1},
    {&TForm1::Button6, 5, 2, C2},
    {&TForm1::Button7, 6, 2, C3},
    {&TForm1::Button8, 7, 2, C4},
    {&TForm1::Button76, 67, 2, C6},

    {&TForm1::Button9, 8, 3, C1},
    {&TForm1::Button10, 9, 3, C2},
    {&TForm1::Button11, 10, 3, C3},
    {&TForm1::Button12, 11, 3, C4},
    {&TForm1::Button77, 69, 3, C6},

    {&TForm1::Button13, 12, 4, C1},
    {&TForm1::Button14, 13, 4, C2},
    {&TForm1::Button15, 14, 4, C3},
    {&TForm1::Button16, 15, 4, C4},
    {&TForm1::Button78, 68, 4, C6},

    {&TForm1::Button17, 16, 5, C1},
    {&TForm1::Button18, 17, 5, C2},
    {&TForm1::Button19, 18, 5, C3},
    {&TForm1::Button20, 19, 5, C4},
    {&TForm1::Button79, 70, 5, C6},

    {&TForm1::Button21, 20, 6, C1},
    {&TForm1::Button22, 21, 6, C2},
    {&TForm1::Button23, 22, 6, C3},
    {&TForm1::Button24, 23, 6, C4},
    {&TForm1::Button80, 71, 6, C6},

    {&TForm1::Button25, 24, 7, C1},
    {&TForm1::Button26, 25, 7, C2},
    {&TForm1::Button27, 26, 7, C3},
    {&TForm1::Button28, 27, 7, C4},
    {&TForm1::Button29, 28, 7, C5},
    {&TForm1::Button70, 61, 7, C6},

    {&TForm1::Button30, 29, 8, C1},
    {&TForm1::Button31, 30, 8, C2},
    {&TForm1::Button32, 31, 8, C3},
    {&TForm1::Button33, 32, 8, C4},
    {&TForm1::Button34, 33, 8, C5},
    {&TForm1::Button71, 62, 8, C6},

    {&TForm1::Button35, 34, 9, C1},
    {&TForm1::Button36, 35, 9, C2},
    {&TForm1::Button37, 36, 9, C3},
    {&TForm1::Button38, 37, 9, C4},
    {&TForm1::Button43, 42, 9, C5},
    {&TForm1::Button72, 63, 9, C6},

    {&TForm1::Button40, 39, 10, C1},
    {&TForm1::Button39, 38, 10, C2},
    {&TForm1::Button41, 40, 10, C3},
    {&TForm1::Button42, 41, 10, C4},
    {&TForm1::Button44, 43, 10, C5},
    {&TForm1::Button73, 64, 10, C6},

    {&TForm1::Button45, 44, 11, C1},
    {&TForm1::Button46, 45, 11, C2},
    {&TForm1::Button47, 46, 11, C3},
    {&TForm1::Button48, 47, 11, C4},
    {&TForm1::Button49, 48, 11, C5},
    {&TForm1::Button68, 59, 11, C6},

    {&TForm1::Button50, 49, 12, C1},
    {&TForm1::Button51, 50, 12, C2},
    {&TForm1::Button52, 51, 12, C3},
    {&TForm1::Button53, 52, 12, C4},
    {&TForm1::Button54, 53, 12, C5},
    {&TForm1::Button69, 60, 12, C6},

    {&TForm1::Button55, 54, 13, C1},
    {&TForm1::Button56, 55, 13, C2},
    {&TForm1::Button57, 56, 13, C3},
    {&TForm1::Button58, 57, 13, C4},
};

// The width follows the position: column 6 is 72 wide in every row, including row 1's Button75;
// other row 1 buttons are 50 wide and all the rest are 94.
int Width(const GridButton& b) {
    if (b.left == C6) return 72;
    return b.row == 1 ? 50 : 94;
}

}  // namespace

// Buttons are created in kGrid order with this as their Qt parent, all 26 high. For example,
// Button5 (tag 4, row 2) gets the geometry (205, 45, 94, 26). Storing the widget through the
// pointer to member lets handlers reach it by its field name, while the Tag property is what
// identifies the command.
void TForm1::CreateCommandButtons() {
    for (const GridButton& g : kGrid) {
        // The caption comes from ButtonCaption of the tag, the same lookup ButtonHelpTest compares
        // the shown text against.
        auto* b = new QPushButton(winkit::Q(tarnwick::ButtonCaption(g.tag)), this);
        b->setGeometry(g.left, kRowTop[g.row], Width(g), 26);
        b->setProperty("Tag", g.tag);
        this->*g.member = b;
    }
}
