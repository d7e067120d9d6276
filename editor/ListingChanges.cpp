// The editor's safety net for the listing: undo and redo, the question
// about unsaved changes, and a simulator run halted before any change.
#include <QKeySequence>
#include <QShortcut>
#include <exception>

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
    // Becomes an undo step on the way out, also when the change threw after changing lines.
    const tarnwick::RecordedChange record(program, history_);
    const tarnwick::ResyncAfter resync(*this, fields, record.change());
    change();
}

void TForm1::Undo() { StepHistory(true); }
void TForm1::Redo() { StepHistory(false); }

void TForm1::StepHistory(bool back) {
    if (back ? !history_.CanUndo() : !history_.CanRedo()) return;
    StopRun();
    CloseSimulator();
    const tarnwick::HistoryStep step = back ? history_.Undo(program) : history_.Redo(program);
    if (step.change)
        ShowListing(*step.change, step.backwards);
    else
        ShowListing();
    if (QListWidgetItem* item = ListBox1->currentItem()) ListBox1->scrollToItem(item);
    // As after any change, a line the labels cannot be read from is reported; the lines stay.
    if (step.labelError) std::rethrow_exception(step.labelError);
}

bool TForm1::HasUnsavedChanges() const { return !saved_.Same(program.lines); }

void TForm1::MarkSaved() { saved_ = tarnwick::ListingCopy(program.lines); }

bool TForm1::MayDiscardChanges() {
    if (!HasUnsavedChanges()) return true;
    switch (winkit::CurrentDialogs().AskSave("Save changes to the program?")) {
    case winkit::SaveAnswer::Save: return SaveProgram();
    case winkit::SaveAnswer::Discard: return true;
    case winkit::SaveAnswer::Cancel: break;
    }
    return false;
}
