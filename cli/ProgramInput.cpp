/*
 * Reads a program file, or standard input for "-", and opens its lines in a Program as the editor
 * does, returning the listing that Program::Open leaves behind. Read failures, conversion errors
 * and warnings all go to err as lines starting "tarnwick-cli:".
 */
#include "cli/ProgramInput.h"

#include "model/ParseNumber.h"
#include "model/Program.h"
#include "model/ProgramFile.h"
#include "model/QuoteText.h"

namespace tarnwick::cli {

namespace {

class StreamView : public ProgramView {
public:
    explicit StreamView(std::ostream& err) : err_(err) {}
    // The editor's message boxes become warning lines; there is no window to close.
    void ShowMessage(const std::string& text) override { err_ << "tarnwick-cli: warning: " << text << "\n"; }
    void CloseSimulator() override {}

private:
    std::ostream& err_;
};

}  // namespace

std::optional<std::vector<std::string>> OpenProgramFile(const std::string& path, std::ostream& err) {
    // "-" is standard input, whatever it is, bounded as a file is.
    std::optional<ProgramFileLines> file = path == kStandardInput ? ReadProgramLinesFrom(0) : ReadProgramLines(path);
    if (!file) {
        err << "tarnwick-cli: cannot open " << QuoteText(path) << "\n";
        return std::nullopt;
    }
    // The file was opened, but readError gives a reason it could not be read.
    if (!file->readError.empty()) {
        err << "tarnwick-cli: " << QuoteText(path) << ": " << file->readError << "\n";
        return std::nullopt;
    }
    StreamView view(err);
    Program program(view);
    try {
        // Only ConversionError is caught here; any other exception from Open passes to the caller.
        program.Open(ShortFileName(path), std::move(file->lines));
    } catch (const ConversionError& e) {
        err << "tarnwick-cli: " << e.what() << "\n";
        return std::nullopt;
    }
    return std::move(program.lines);
}

}  // namespace tarnwick::cli
