/*
 * Keeps the listing framed by a header line and a footer line, and sends every change of `lines`
 * through InsertLine, EraseLine, RewriteLine or ReplaceLines so that a recording set by RecordInto
 * sees it. Inserting and deleting first hide the simulator, then change the lines, then rerun
 * LabelKorrektur so that jump operands follow the labels. Create, New and Open end in Reset, which
 * selects the footer and zeroes the counters.
 */
#include "model/Program.h"

#include "model/LineRules.h"
#include "model/ListingChange.h"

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
    top.push_back(kFooter);
    Reset(std::move(top));
}

void Program::Reset(std::vector<std::string> newLines) {
    ReplaceLines(std::move(newLines));
    // Selects the footer: after Frame({kHeader}) the listing is header then footer, so selected is
    // 1 and new lines go above the footer.
    selected = static_cast<int>(lines.size()) - 1;
    topIndex = 0;
    AddressCounter = 0;
    LabelCounter = 0;
}

void Program::InsertLine(std::size_t index, std::string line) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    if (recording_) recording_->Inserted(index);
}

void Program::EraseLine(std::size_t index) {
    // Moved out before the erase so that the recording receives the removed text.
    std::string line = std::move(lines[index]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    if (recording_) recording_->Erased(index, std::move(line));
}

void Program::RewriteLine(std::size_t index, std::string line) {
    // After the swap `line` holds the old text, which is handed to the recording.
    std::swap(lines[index], line);
    if (recording_) recording_->Rewritten(index, std::move(line));
}

void Program::ReplaceLines(std::vector<std::string> newLines) {
    // The same lines again are no change.
    if (recording_ && newLines != lines) recording_->Replaced(std::move(lines));
    lines = std::move(newLines);
}

// Index 0 is refused but the footer's index is allowed, so inserting at the footer puts the line
// just above it.
bool Program::CanInsert() const { return selected > 0 && selected < static_cast<int>(lines.size()); }

void Program::ZeileEinfuegen(const std::string& line) {
    view_.CloseSimulator();
    if (CanInsert()) {
        InsertLine(static_cast<std::size_t>(selected), line);
        ++selected;
        topIndex = static_cast<int>(lines.size()) - 1;
    }
    ++AddressCounter;
    LabelKorrektur();
}

void Program::ListBox1KeyDown(int key) {
    view_.CloseSimulator();
    const int n = static_cast<int>(lines.size());
    // Only lines strictly between the first line and the footer are deleted; the selection index
    // then points at the line that followed.
    if (key != kDeleteKey || selected <= 0 || selected >= n - 1) return;
    EraseLine(static_cast<std::size_t>(selected));
    LabelKorrektur();
}

void Program::Open(const std::string& shortName, const std::vector<std::string>& fileLines) {
    Open(shortName, std::vector<std::string>(fileLines));
}

void Program::Open(const std::string& shortName, std::vector<std::string>&& fileLines) {
    std::erase_if(fileLines, [](const std::string& line) { return line.size() < 2; });
    // The listing starts with the name line, indented by two spaces, then the header.
    fileLines.insert(fileLines.begin(), {"  " + shortName, kHeader});
    fileLines.push_back(kFooter);
    Reset(std::move(fileLines));
    LabelKorrektur();
    WarnIfTooLong();
}

void Program::WarnIfTooLong() {
    if (CountInstructions(lines) > kMaxInstructions)
        view_.ShowMessage("More than 256 instructions: addresses above 255 do not fit");
}

}  // namespace tarnwick
