// The editor's command press on listings of 8 MiB: the time a press and an
// undo step take in the window, the part of it that is label resolution, and
// the memory the undo history keeps for the presses.
// Usage: editor_bench [PRESSES]   (default 100; runs on the offscreen platform)
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

#include "editor/testing/EditorFixture.h"
#include "model/ListingHistory.h"
#include "model/ProgramFile.h"
#include "model/testing/RecordingView.h"

namespace {

// Bytes the glibc allocator has handed out and not yet freed, read from mallinfo2's uordblks, so a
// difference of two readings is what was allocated in between.
double HeapInUse() { return double(mallinfo2().uordblks); }

// For an even count this takes the upper of the two middle values: with 100 samples it returns
// index 50 after sorting. An empty vector gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// About 21 bytes a line with CR LF, labels and jumps among the instructions.
QByteArray TypicalListing(size_t bytes) {
    static const char* const kLines[] = {"0x0101  A = 100", "0x2800  A = A + 1", "0x4200  Print A",
                                         "0x1900  Delay ms = 250", "0x2000  Goto L1:", "              L1:",
                                         "0x0802  Pout = 255", "0x3400  B0 = A", "              Rem the loop body, once a second",
                                         "0x2100  Gosub L2:", "              L2:", "0x4800  Return"};
    QByteArray file;
    // Cycles through the twelve lines and stops before the first line that would pass `bytes`, so
    // the result never exceeds it; 8 MiB at about 21 bytes a line gives roughly 400,000 lines.
    for (size_t i = 0;; ++i) {
        QByteArray line = QByteArray(kLines[i % std::size(kLines)]) + "\r\n";
        if (file.size() + line.size() > qsizetype(bytes)) break;
        file += line;
    }
    return file;
}

// Each line is 4 bytes with CR LF, so 2,000,000 lines make 8,000,000 bytes: about the size of the
// typical listing, with about five times its lines.
QByteArray ShortLines(size_t count) {
    QByteArray file;
    for (size_t i = 0; i < count; ++i) file += "ab\r\n";
    return file;
}

void Measure(const char* name, const QByteArray& file, int presses) {
    EditorWorld world;
    TForm1& f = world.Start();
    f.show();
    world.WriteFile("big.fnk", file);
    f.OpenProgramFile(world.Path("big.fnk").toStdString());
    // Lets the window finish handling the open before any timing starts.
    QCoreApplication::processEvents();
    std::printf("%s: %lld bytes, %d lines\n", name, static_cast<long long>(file.size()), f.ListBox1->count());

    // Label resolution is timed on its own, outside any press, so its median can be taken from the
    // press median to show what the rest of a press costs.
    std::vector<double> resolve;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer clock;
        clock.start();
        f.program.LabelKorrektur();
        resolve.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::vector<double> press;
    for (int i = 0; i < presses; ++i) {
        QElapsedTimer clock;
        clock.start();
        world.Press(56);  // Nop before the footer
        // Events are handled inside the timed span, so the window's own update after the press is
        // counted.
        QCoreApplication::processEvents();
        press.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::vector<double> undo;
    // As many undo steps as presses, so the undos walk back every press just made.
    for (int i = 0; i < presses; ++i) {
        QElapsedTimer clock;
        clock.start();
        f.Undo();
        QCoreApplication::processEvents();
        undo.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("  label resolution   %8.1f ms (median of 11)\n", Median(resolve));
    std::printf("  command press      %8.1f ms (median of %d), %.1f ms besides label resolution\n", Median(press),
                presses, Median(press) - Median(resolve));
    std::printf("  undo step          %8.1f ms (median of %d)\n", Median(undo), presses);
}

// The history's own memory: the heap the presses take with the history less
// what they take without it (the new lines themselves).
void MeasureHistory(const QByteArray& file, int presses) {
    const auto heapForPresses = [&](bool withHistory) {
        tarnwick::RecordingView view;
        tarnwick::Program program(view);
        tarnwick::ListingHistory history;
        tarnwick::OperandFields fields = tarnwick::StartFields();
        std::vector<std::string> lines;
        // Splitting on LF and dropping a trailing CR turns the CR LF file into lines. The empty
        // piece after the last LF, and any empty line, is left out.
        for (QByteArray line : file.split('\n')) {
            if (line.endsWith('\r')) line.chop(1);
            if (!line.isEmpty()) lines.push_back(line.toStdString());
        }
        program.Open("big.fnk", std::move(lines));
        // The heap is read after the listing is opened, so the listing's own memory is not
        // counted.
        const double before = HeapInUse();
        for (int i = 0; i < presses; ++i) {
            if (!withHistory) {
                program.Button1Click(56, fields);
                continue;
            }
            // With the history, each press is wrapped in a RecordedChange on the program and the
            // history. Without it, the same bare press is the baseline.
            tarnwick::RecordedChange record(program, history);
            program.Button1Click(56, fields);
        }
        return HeapInUse() - before;
    };
    // Both runs make the same presses on separate copies of the listing, so the difference leaves
    // only what the history keeps.
    const double kept = heapForPresses(true) - heapForPresses(false);
    std::printf("  undo history after %d presses: %.1f kB (%.0f bytes a press)\n", presses, kept / 1e3, kept / presses);
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is built, because the platform is chosen when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::atoi(argv[1]) : 100;
    for (const auto& [name, file] : {std::pair("8 MiB listing", TypicalListing(8 * 1024 * 1024)),
                                     std::pair("2 M two-character lines", ShortLines(2'000'000))}) {
        Measure(name, file, presses);
        MeasureHistory(file, presses);
    }
    return 0;
}
