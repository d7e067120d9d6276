#pragma once
// The terminal line (Edit8) as the link writes it. Texts are bytes, each
// shown as one character, so that whatever the board sends appears one for
// one; everything the link itself writes is ASCII.
#include <cstddef>
#include <string>

namespace tarnwick {

class TerminalLine {
public:
    virtual ~TerminalLine() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void Append(const std::string& text) = 0;
    // Caret (selection start) after the last character, the newest in view.
    virtual void CaretToEnd() = 0;
};

// A terminal line that only keeps its text: for the command-line tool and tests.
class TextLine final : public TerminalLine {
public:
    std::string text;
    std::size_t caret = 0;

    void SetText(const std::string& t) override { text = t; }
    void Append(const std::string& t) override { text += t; }
    void CaretToEnd() override { caret = text.size(); }
};

}  // namespace tarnwick
