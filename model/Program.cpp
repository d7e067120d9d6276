#include "model/Program.h"

#include "model/LineRules.h"

namespace tarnwick {

Program::Program(ProgramView& view) : view_(view) { Create(); }

void Program::Create() {
    Frame({kHeader});
    LabelTable.fill(0);
    // Gosub to 240..255 reaches the board's built-in subroutines.
    for (int k = 240; k < 256; ++k) LabelTable[k] = static_cast<uint8_t>(k);
}

void Program::New(OperandFields& fields) {
    view_.CloseSimulator();
    Frame({kHeader});
    fields[5] = "0";
    fields[6] = "1";
}

void Program::Frame(std::vector<std::string> top) {
    lines = std::move(top);
    lines.push_back(kFooter);
    selected = static_cast<int>(lines.size()) - 1;
    topIndex = 0;
    AddressCounter = 0;
    LabelCounter = 0;
}

bool Program::CanInsert() const { return selected > 0 && selected < static_cast<int>(lines.size()); }

void Program::ZeileEinfuegen(const std::string& line) {
    view_.CloseSimulator();
    if (CanInsert()) {
        lines.insert(lines.begin() + selected, line);
        ++selected;
        topIndex = static_cast<int>(lines.size()) - 1;
    }
    ++AddressCounter;
    LabelKorrektur();
}

void Program::ListBox1KeyDown(int key) {
    view_.CloseSimulator();
    const int n = static_cast<int>(lines.size());
    if (key != kDeleteKey || selected <= 0 || selected >= n - 1) return;
    lines.erase(lines.begin() + selected);
    LabelKorrektur();
}

void Program::Open(const std::string& shortName, const std::vector<std::string>& fileLines) {
    Frame({"  " + shortName, kHeader});
    for (const std::string& line : fileLines) {
        if (line.size() < 2) continue;
        lines.insert(lines.begin() + selected, line);
        ++selected;
    }
    LabelKorrektur();
    WarnIfTooLong();
}

void Program::Open(const std::string& shortName, std::vector<std::string>&& fileLines) {
    std::erase_if(fileLines, [](const std::string& line) { return line.size() < 2; });
    Frame({});
    fileLines.insert(fileLines.begin(), {"  " + shortName, kHeader});
    fileLines.push_back(kFooter);
    lines = std::move(fileLines);
    selected = static_cast<int>(lines.size()) - 1;
    LabelKorrektur();
    WarnIfTooLong();
}

void Program::WarnIfTooLong() {
    if (CountInstructions(lines) > kMaxInstructions)
        view_.ShowMessage("More than 256 instructions: addresses above 255 do not fit");
}

}  // namespace tarnwick
