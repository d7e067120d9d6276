#include "ProgramInput.h"

#include "ParseNumber.h"
#include "Program.h"
#include "ProgramFile.h"

namespace tarnwick::cli {

namespace {

class StreamView : public ProgramView {
public:
    explicit StreamView(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text) override { err_ << "tarnwick-cli: warning: " << text << "\n"; }
    void CloseSimulator() override {}

private:
    std::ostream& err_;
};

}  // namespace

bool OpenProgramFile(const std::string& path, std::vector<std::string>& listing, std::ostream& err) {
    std::vector<std::string> fileLines;
    std::string readError;
    if (!ReadProgramLines(path, fileLines, readError)) {
        err << "tarnwick-cli: cannot open " << path << "\n";
        return false;
    }
    if (!readError.empty()) {
        err << "tarnwick-cli: " << path << ": " << readError << "\n";
        return false;
    }
    StreamView view(err);
    Program program(view);
    try {
        program.Open(ShortFileName(path), fileLines);
    } catch (const ConversionError& e) {
        err << "tarnwick-cli: " << e.what() << "\n";
        return false;
    }
    listing = std::move(program.lines);
    return true;
}

}  // namespace tarnwick::cli
