#pragma once
// Test stand-in for the editor window: records what the model asks of it.
#include <string>
#include <vector>

#include "model/Program.h"

namespace tarnwick {

class RecordingView : public ProgramView {
public:
    std::vector<std::string> messages;
    int simulatorClosed = 0;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void CloseSimulator() override { ++simulatorClosed; }
};

// The operand fields as the editor window starts: "1", "255", "1", "250", "0", "1", "Name".
inline OperandFields StartFields() { return {"", "1", "255", "1", "250", "0", "1", "Name"}; }

inline const std::string kBlanks14(14, ' ');

}  // namespace tarnwick
