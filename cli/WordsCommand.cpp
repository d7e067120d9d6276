#include "WordsCommand.h"

#include "LineRules.h"
#include "ParseNumber.h"
#include "Program.h"
#include "ProgramFile.h"

namespace tarnwick::cli {

namespace {

// The editor's message boxes become lines on stderr.
class StreamView : public ProgramView {
public:
    explicit StreamView(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text) override { err_ << "tarnwick-cli: warning: " << text << "\n"; }
    void CloseSimulator() override {}

private:
    std::ostream& err_;
};

}  // namespace

int Words(const Args& args, std::ostream& out, std::ostream& err) {
    const bool eeprom = !args.empty() && args[0] == "--eeprom";
    if (args.size() != (eeprom ? 2u : 1u)) {
        err << "usage: tarnwick-cli words [--eeprom] FILE\n";
        return kExitUsage;
    }
    const std::string& path = args.back();

    std::vector<std::string> fileLines;
    std::string readError;
    if (!ReadProgramLines(path, fileLines, readError)) {
        err << "tarnwick-cli: cannot open " << path << "\n";
        return kExitFailed;
    }
    if (!readError.empty()) {
        err << "tarnwick-cli: " << path << ": " << readError << "\n";
        return kExitFailed;
    }

    StreamView view(err);
    Program program(view);
    try {
        program.Open(ShortFileName(path), fileLines);
        out << (eeprom ? 'e' : 'p') << CountInstructions(program.lines) << "\n";
        ForEachInstructionWord(program.lines, [&](int32_t word) { out << word << "\n"; });
    } catch (const ConversionError& e) {
        out.flush();
        err << "tarnwick-cli: " << e.what() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace tarnwick::cli
