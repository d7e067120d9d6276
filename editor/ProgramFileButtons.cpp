// Open and Save of the editor window.
#include <stdexcept>

#include "winkit/Dialogs.h"
#include "editor/Fennick.h"
#include "model/FileKind.h"
#include "model/ProgramFile.h"
#include "model/ReplaceFile.h"
#include "simwin/Unit2.h"

namespace {

const std::string kPattern = "*.fnk";
const std::string kFilter = "Tarnwick programs (*.fnk);;All files (*)";

// A typed name without an extension gets ".fnk".
std::string WithExtension(const std::string& name) {
    if (name.empty() || tarnwick::ShortFileName(name).find('.') != std::string::npos) return name;
    return name + ".fnk";
}

// The folder of the last file used, where the file dialogs start.
std::string FolderOf(const std::string& path) {
    const std::string shortName = tarnwick::ShortFileName(path);
    if (shortName.size() == path.size()) return kPattern;  // no folder given: the working directory
    return path.substr(0, path.size() - shortName.size());
}

}  // namespace

void TForm1::Button60Click() { SaveProgram(); }

bool TForm1::SaveProgram() {
    // A cancelled dialog leaves everything as it was.
    auto name = winkit::CurrentDialogs().SaveFileName(ProgramFileName.empty() ? kPattern : ProgramFileName, kFilter);
    if (!name) return false;
    ProgramFileName = WithExtension(*name);
    if (ProgramFileName.empty()) return false;
    const auto& lines = program.lines;
    std::vector<std::string> body;
    if (lines.size() > 2) body.assign(lines.begin() + 1, lines.end() - 1);
    const tarnwick::WriteResult written = tarnwick::ReplaceFileWithLines(ProgramFileName, body);
    switch (written.status) {
    case tarnwick::WriteStatus::Ok: break;
    case tarnwick::WriteStatus::NotOpen: throw std::runtime_error("File not open");
    case tarnwick::WriteStatus::WriteError: throw std::runtime_error(written.error);
    }
    MarkSaved();
    return true;
}

void TForm1::Button59Click() {
    if (!MayDiscardChanges()) return;
    // Opening stops the simulator before anything else.
    CloseSimulator();
    StopRun();
    auto name = winkit::CurrentDialogs().OpenFileName(ProgramFileName.empty() ? kPattern : FolderOf(ProgramFileName),
                                                      kFilter);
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
    // The listing now is the file's, also when its labels cannot be read.
    struct Opened {
        TForm1& form;
        ~Opened() { form.MarkSaved(); }
    } opened{*this};
    ChangeListing([&] { program.Open(tarnwick::ShortFileName(name), std::move(file->lines)); });
    if (!file->readError.empty()) throw std::runtime_error(file->readError);
}
