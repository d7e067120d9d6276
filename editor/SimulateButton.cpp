// "simulate", and what the simulator reads and writes in this window.
#include "editor/Fennick.h"
#include "winkit/Text.h"
#include "simwin/Unit2.h"

void TForm1::Button66Click() {
    // The simulator window shows itself first; a line that cannot be read
    // ends the load there and is reported by the handler's guard.
    if (!Form2) return;
    struct Copy {
        TForm1& f;
        ~Copy() { f.link.ProgramLength = f.Form2->ProgramLength(); }
    } copy{*this};
    Form2->LoadListing(program.lines);
}

const std::vector<std::string>& TForm1::ListingLines() const {
    return program.lines;
}

void TForm1::SelectListingLine(int index) {
    // The list's selection signal keeps the program's selection in step.
    ListBox1->setCurrentRow(index);
    ListBox1->scrollToItem(ListBox1->currentItem());
}

void TForm1::SetEdit8(const std::string& text) {
    Edit8->setText(winkit::Q(text));
}
