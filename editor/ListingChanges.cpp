// The editor's safety net for the listing: undo and redo, the question
// about unsaved changes, and a simulator run halted before any change.
#include <QKeySequence>
#include <QShortcut>

#include "winkit/Dialogs.h"
#include "editor/Fennick.h"
#include "winkit/Guard.h"
#include "editor/ResyncAfter.h"
#include "simwin/Unit2.h"

namespace {

// The platform's own keys for an action, and the given ones where the
// platform has none of them.
QList<QKeySequence> Keys(QKeySequence::StandardKey standard, std::initializer_list<const char*> also) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const char* k : also)
        if (!keys.contains(QKeySequence(k))) keys << QKeySequence(k);
    return keys;
}

}  // namespace

void TForm1::CreateShortcuts() {
    auto shortcut = [this](const QList<QKeySequence>& keys, void (TForm1::*handler)()) {
        auto* s = new QShortcut(this);
        s->setKeys(keys);
        winkit::On(s, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
    };
    shortcut(Keys(QKeySequence::New, {"Ctrl+N"}), &TForm1::Button61Click);
    shortcut(Keys(QKeySequence::Open, {"Ctrl+O"}), &TForm1::Button59Click);
    shortcut(Keys(QKeySequence::Save, {"Ctrl+S"}), &TForm1::Button60Click);
    shortcut(Keys(QKeySequence::Undo, {"Ctrl+Z"}), &TForm1::Undo);
    shortcut(Keys(QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}), &TForm1::Redo);
    auto* quit = new QShortcut(this);
    quit->setKeys(Keys(QKeySequence::Quit, {"Ctrl+Q"}));
    connect(quit, &QShortcut::activated, this, &QWidget::close);
}

void TForm1::StopRun() {
    if (Form2) Form2->StopStepping();
}

void TForm1::ChangeListing(const std::function<void()>& change, tarnwick::OperandFields* fields) {
    StopRun();
    // Records on the way out, also when the change threw after changing lines.
    struct Record {
        TForm1& form;
        tarnwick::ListingState before;
        ~Record() {
            if (!before.SameLines(form.program.lines)) form.history_.Changed(std::move(before));
        }
    } record{*this, history_.Capture(program.lines, program.selected)};
    tarnwick::ResyncAfter resync(*this, fields);
    change();
}

void TForm1::Undo() { StepHistory(true); }
void TForm1::Redo() { StepHistory(false); }

void TForm1::StepHistory(bool back) {
    if (back ? !history_.CanUndo() : !history_.CanRedo()) return;
    StopRun();
    CloseSimulator();
    {
        tarnwick::ResyncAfter resync(*this);
        const tarnwick::ListingState state = back ? history_.Undo(program.lines, program.selected)
                                                  : history_.Redo(program.lines, program.selected);
        program.lines = state.Lines();
        program.selected = state.Selected();
        // As after any change; a line it cannot read is reported, the lines stay.
        program.LabelKorrektur();
    }
    if (QListWidgetItem* item = ListBox1->currentItem()) ListBox1->scrollToItem(item);
}

bool TForm1::HasUnsavedChanges() const { return !saved_.SameLines(program.lines); }

void TForm1::MarkSaved() { saved_ = history_.Capture(program.lines, program.selected); }

bool TForm1::MayDiscardChanges() {
    if (!HasUnsavedChanges()) return true;
    switch (winkit::CurrentDialogs().AskSave("Save changes to the program?")) {
    case winkit::SaveAnswer::Save: return SaveProgram();
    case winkit::SaveAnswer::Discard: return true;
    case winkit::SaveAnswer::Cancel: break;
    }
    return false;
}
