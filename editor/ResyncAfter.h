#pragma once
// Brings the window up to date with the model when a model operation ends,
// also when it failed half-way (what it did until then stays visible).
#include "editor/Fennick.h"
#include "winkit/Text.h"

namespace tarnwick {

class ResyncAfter {
public:
    // Only the lines the `change` edits are shown anew.
    ResyncAfter(TForm1& form, OperandFields* fields, const ListingChange& change)
        : form_(form), fields_(fields), change_(change) {}
    ResyncAfter(const ResyncAfter&) = delete;
    ResyncAfter& operator=(const ResyncAfter&) = delete;
    ~ResyncAfter() {
        form_.ShowListing(change_, false);
        if (!fields_) return;
        // Only the label command writes operand fields back.
        SetIfChanged(form_.Edit5, (*fields_)[5]);
        SetIfChanged(form_.Edit6, (*fields_)[6]);
    }

private:
    static void SetIfChanged(QLineEdit* edit, const std::string& text) {
        QString q = winkit::Q(text);
        if (edit->text() != q) edit->setText(q);
    }

    TForm1& form_;
    OperandFields* fields_;
    const ListingChange& change_;
};

}  // namespace tarnwick
