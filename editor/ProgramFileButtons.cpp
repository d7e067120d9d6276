// Open and Save of the editor window.
#include <stdexcept>

#include "Dialogs.h"
#include "Fennick.h"
#include "FileKind.h"
#include "ProgramFile.h"
#include "ReplaceFile.h"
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
    const tarnwick::WriteResult written = tarnwick::ReplaceFileWithLines(*name, body);
    switch (written.status) {
    case tarnwick::WriteStatus::Ok: return;
    case tarnwick::WriteStatus::NotOpen: throw std::runtime_error("File not open");
    case tarnwick::WriteStatus::WriteError: throw std::runtime_error(written.error);
    }
}

void TForm1::Button59Click() {
    // The only place where the editor stops the simulator.
    CloseSimulator();
    if (Form2) Form2->StopStepping();
    auto name = winkit::CurrentDialogs().OpenFileName(kPattern, kPattern);
    if (!name || name->empty()) return;
    OpenProgramFile(*name);
}

void TForm1::OpenProgramFile(const std::string& name) {
    ProgramFileName = name;
    // A pipe or device opens as no file: reading it could freeze the window.
    if (tarnwick::IsPipeOrDevice(name)) return;
    std::optional<tarnwick::ProgramFileLines> file = tarnwick::ReadProgramLines(name);
    if (!file) return;
    // A file that is not read (too large, a folder) leaves the listing as it is.
    if (file->refused) throw std::runtime_error(file->readError);
    {
        ResyncAfter resync(*this);
        program.Open(tarnwick::ShortFileName(name), std::move(file->lines));
    }
    if (!file->readError.empty()) throw std::runtime_error(file->readError);
}
