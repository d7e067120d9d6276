#pragma once
// Edit8 as the link writes it: every byte becomes one character (Latin-1),
// so that whatever the board sends shows one for one.
#include <QLineEdit>

#include "link/TerminalLine.h"

class LineEditTerminal final : public tarnwick::TerminalLine {
public:
    explicit LineEditTerminal(QLineEdit* edit) : edit_(edit) {}

    void SetText(const std::string& text) override { edit_->setText(Bytes(text)); }
    // The field holds at most maxLength characters and would drop what comes
    // after them; the oldest go instead, so the newest stay in view.
    void Append(const std::string& text) override {
        QString all = edit_->text() + Bytes(text);
        if (all.size() > edit_->maxLength()) all.remove(0, all.size() - edit_->maxLength());
        edit_->setText(all);
    }
    void CaretToEnd() override { edit_->setCursorPosition(edit_->text().size()); }

private:
    static QString Bytes(const std::string& text) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }

    QLineEdit* edit_;
};
