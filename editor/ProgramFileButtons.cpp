// Open and Save of the editor window.
#include <stdexcept>

#include "Dialogs.h"
#include "Fennick.h"
#include "ProgramFile.h"
#include "ResyncAfter.h"
#include "Unit2.h"

namespace {
const std::string kPattern = "*.fnk";
}

void TForm1::Button60Click() {
    // A cancelled dialog leaves everything as it was.
    auto name = winkit::CurrentDialogs().SaveFileName(ProgramFileName.empty() ? kPattern : ProgramFileName, kPattern);
    if (!name) return;
    ProgramFileName = *name;
    if (name->empty()) return;
    const auto& lines = program.lines;
    std::vector<std::string> body;
    if (lines.size() > 2) body.assign(lines.begin() + 1, lines.end() - 1);
    std::string error;
    switch (tarnwick::WriteProgramLines(*name, body, error)) {
    case tarnwick::SaveResult::Ok: return;
    case tarnwick::SaveResult::NotOpen: throw std::runtime_error("File not open");
    case tarnwick::SaveResult::WriteError: throw std::runtime_error(error);
    }
}

void TForm1::Button59Click() {
    // The only place where the editor stops the simulator.
    CloseSimulator();
    if (Form2) Form2->Timer1->setEnabled(false);
    auto name = winkit::CurrentDialogs().OpenFileName(kPattern, kPattern);
    if (!name || name->empty()) return;
    ProgramFileName = *name;
    // A pipe or device opens as no file: reading it could freeze the window.
    if (tarnwick::IsPipeOrDevice(*name)) return;
    std::vector<std::string> lines;
    std::string readError;
    if (!tarnwick::ReadProgramLines(*name, lines, readError)) return;
    {
        ResyncAfter resync(*this);
        program.Open(tarnwick::ShortFileName(*name), lines);
    }
    if (!readError.empty()) throw std::runtime_error(readError);
}
