#pragma once
// The program being edited: the listing with its selection, the label table
// and the editor counters, with the operations the editor window runs on it.
// The window shows `lines` in its list box and hands user actions in here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

class ListingChange;

inline const std::string kHeader = "        <<<";
inline const std::string kFooter = "        >>>";
inline constexpr int kDeleteKey = 46;
// Operands and addresses are one byte: a longer program cannot be addressed.
inline constexpr int32_t kMaxInstructions = 256;

// What the program model needs from the window around it.
class ProgramView {
public:
    virtual ~ProgramView() = default;
    // A modal message box with one text and OK; returns when it was closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // Hides the simulator window (its step timer goes on).
    virtual void CloseSimulator() = 0;
};

// The texts of the operand fields Edit1..Edit7 (index 1..7; 0 unused).
using OperandFields = std::array<std::string, 8>;

class Program {
public:
    explicit Program(ProgramView& view);

    std::vector<std::string> lines;  // the listing
    int selected = -1;               // selected index, -1 for none
    int topIndex = 0;                // first line in view
    std::array<uint8_t, 256> LabelTable{};
    int32_t AddressCounter = 0;
    int32_t LabelCounter = 0;
    int32_t EnteredN = 0;
    int32_t EnteredM = 0;

    // Creation of the editor window: empty frame, label table preset, counters 0.
    void Create();
    // New: empty frame, counters 0, fields[5] = "0", fields[6] = "1".
    void New(OperandFields& fields);

    // Inserts before the selected line unless the first line or none is
    // selected; then runs LabelKorrektur. May throw ConversionError.
    void ZeileEinfuegen(const std::string& line);
    // Label addresses from the listing, then every jump operand from them.
    // Throws ConversionError (LabelRangeError for a label number outside
    // 0..255) at the first unreadable line, the lines above it done.
    void LabelKorrektur();
    void ListBox1KeyDown(int key);  // 46 = Delete

    // Command entry by Tag 0..71 with the operand field texts; the label
    // command writes fields[5] and fields[6]. May throw ConversionError.
    void Button1Click(int tag, OperandFields& fields);

    // Open, once the file was opened and read: the frame with the file-name
    // line, the file's lines before the footer, then LabelKorrektur.
    void Open(const std::string& shortName, const std::vector<std::string>& fileLines);
    // The same, taking the file's lines over as the listing's, so that a
    // large file is held once rather than twice.
    void Open(const std::string& shortName, std::vector<std::string>&& fileLines);

    // While a change is given, every edit of `lines` made here is also
    // written into it, so that it can be undone; none stops that.
    void RecordInto(ListingChange* change) { recording_ = change; }

private:
    ProgramView& view_;
    ListingChange* recording_ = nullptr;

    // The only ways `lines` change, each written into the recording.
    void InsertLine(std::size_t index, std::string line);
    void EraseLine(std::size_t index);
    void RewriteLine(std::size_t index, std::string line);
    void ReplaceLines(std::vector<std::string> newLines);
    // The listing becomes `newLines` (ending with the footer), the footer
    // selected, the counters 0.
    void Reset(std::vector<std::string> newLines);

    bool CanInsert() const;
    void Frame(std::vector<std::string> top);  // Reset to `top` and the footer
    void WarnIfTooLong();
    // Button1Click by kind of command.
    void EnterLabel(OperandFields& fields);
    void EnterRemark(const OperandFields& fields);
    void EnterInstruction(int tag, const OperandFields& fields);
    void WarnAboutRange(int tag, const OperandFields& fields);
};

}  // namespace tarnwick
