// A program file written by anyone, as Open reads it: the lines, label
// resolution, then what upload and "simulate" make of the listing, a short
// run of the loaded program, and Save and Open once more.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "sim/HeadlessSimulator.h"
#include "model/LineRules.h"
#include "model/ParseNumber.h"
#include "model/Program.h"
#include "model/ProgramFile.h"
#include "model/ReplaceFile.h"
#include "link/UploadProgram.h"

using namespace tarnwick;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

struct QuietView : ProgramView {
    void ShowMessage(const std::string&) override {}
    void CloseSimulator() override {}
};

// A board that takes everything at once.
struct EagerPort : SerialPortOps {
    std::string sent;
    int OpenCom(const char*) override { return 1; }
    void CloseCom() override {}
    int ReadByte() override { return -1; }
    bool SendString(const char* text) override {
        sent += text;
        return true;
    }
    void ClearBuffers() override {}
    unsigned BytesWaiting() override { return 0; }
    void SetDtr(int) override {}
    void SetRts(int) override {}
    void TimeInit() override {}
    double TimeMs() override { return 0; }
    void Delay(double) override {}
};

// The fuzzer's input as a file, in memory: read by its /proc path.
const std::string& InputPath() {
    static const std::string path = [] {
        const int fd = memfd_create("program.fnk", 0);
        FUZZ_CHECK(fd >= 0);
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void PutInput(const uint8_t* data, size_t size) {
    const int fd = std::stoi(InputPath().substr(14));
    FUZZ_CHECK(ftruncate(fd, 0) == 0);
    FUZZ_CHECK(pwrite(fd, data, size, 0) == ssize_t(size));
}

// Where Save writes: a folder of this process's own, removed at exit.
const fs::path& SaveDir() {
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("tarnwick-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        std::atexit([] { std::error_code ec; fs::remove_all(SaveDir(), ec); });
        return d;
    }();
    return dir;
}

// Whether a second LabelKorrektur must leave the listing as it is: it
// rewrites characters 5 and 6 of a jump line, so one whose label reference
// starts there loses it (that line's label is read once).
bool LabelReferencesKept(const Lines& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t l = lines[i].find('L');
        if (l != std::string::npos && l < 6) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PutInput(data, size);
    const std::optional<ProgramFileLines> read = ReadProgramLines(InputPath());
    FUZZ_CHECK(read && read->readError.empty());
    const Lines& fileLines = read->lines;
    size_t bytes = 0;
    for (const std::string& line : fileLines) {
        FUZZ_CHECK(line.size() >= 2);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        bytes += line.size();
    }
    FUZZ_CHECK(bytes <= size);

    QuietView view;
    Program program(view);
    bool resolved = true;
    try {
        program.Open("p.fnk", fileLines);
    } catch (const ConversionError&) {
        resolved = false;
    }
    const Lines& lines = program.lines;
    FUZZ_CHECK(lines.size() == fileLines.size() + 3);
    FUZZ_CHECK(program.selected == int(lines.size()) - 1);

    if (resolved && LabelReferencesKept(fileLines)) {
        Program again(view);
        again.lines = lines;
        again.LabelKorrektur();
        FUZZ_CHECK(again.lines == lines);
    }

    // "simulate" and Run read the same words and echo the same text.
    HeadlessSimulator sim;
    sim.listing = lines;
    const ListingLoad load = sim.Load();
    const bool loaded = !load.failure;
    FUZZ_CHECK(load.programLength == CountInstructions(lines));

    LinkState link;
    EagerPort port;
    TextLine edit8;
    bool uploaded = true;
    try {
        UploadProgram(link, port, edit8, lines, kRunPacing);
    } catch (const ConversionError&) {
        uploaded = false;
    }
    FUZZ_CHECK(uploaded == loaded);
    FUZZ_CHECK(edit8.text == load.echo);
    FUZZ_CHECK(link.UploadDone == (uploaded ? 1 : 0));

    if (loaded) {
        sim.sim.Start();
        sim.RunSteps(64);
        FUZZ_CHECK(sim.sim.m.SimPC >= 0 && sim.sim.m.SimPC <= sim.sim.m.SimEnd);
    }

    // Save writes lines 1..n-2; Open gives them back unchanged.
    const Lines body(lines.begin() + 1, lines.end() - 1);
    const std::string path = (SaveDir() / "p.fnk").string();
    FUZZ_CHECK(ReplaceFileWithLines(path, body).status == WriteStatus::Ok);
    const std::optional<ProgramFileLines> reread = ReadProgramLines(path);
    FUZZ_CHECK(reread && reread->readError.empty());
    FUZZ_CHECK(reread->lines == body);
    return 0;
}
