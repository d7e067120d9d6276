// Upload and terminal figures against a pty board:
//  - the time Run and EEPROM take for 1, 64 and 256 instructions, next to the
//    protocol's minimum (the settling pause, the per-line pauses and the
//    bytes at 1,000,000 baud);
//  - the processor time the editor window spends while idle with a port
//    open, where its only work is the terminal's 10 ms poll.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "editor/Fennick.h"
#include "model/LineRules.h"
#include "link/OpenDevicePort.h"
#include "link/testing/PtyBoard.h"
#include "link/SystemSerialPort.h"
#include "link/UploadProgram.h"

using namespace tarnwick;

namespace {

using Clock = std::chrono::steady_clock;

// Start bit, 8 data bits, stop bit.
constexpr double kMsPerByte = 10.0 / 1000.0;

std::vector<std::string> Listing(int instructions) {
    std::vector<std::string> lines = {"        <<<"};
    for (int i = 0; i < instructions; ++i) {
        const int word = 0x0100 + (i * 37) % 0x5C00;  // words of 3 to 5 digits
        lines.push_back("0x" + tarnwick::HexByte(uint8_t(word >> 8)) + tarnwick::HexByte(uint8_t(word)) + "  cmd");
        if (i % 8 == 7) lines.push_back("              Rem next eight");
    }
    lines.push_back("        >>>");
    return lines;
}

std::size_t WireBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = 2 + std::to_string(tarnwick::CountInstructions(lines)).size();
    tarnwick::ForEachInstructionWord(lines, [&](int32_t w) { bytes += std::to_string(w).size() + 1; });
    return bytes;
}

double MinimumMs(const UploadPacing& p, const std::vector<std::string>& lines) {
    const int n = tarnwick::CountInstructions(lines);
    return kSettleMs + p.afterCount + n * (p.beforeWord + p.afterWord) + WireBytes(lines) * kMsPerByte;
}

void UploadFigures() {
    PtyBoard board("COM3");
    SystemSerialPort port;
    port.TimeInit();
    LinkState link;
    link.ComPortName = "COM3:";
    link.DeviceType = "Nano";
    TextLine edit8;
    OpenDevicePort(link, port, edit8, false);
    if (link.PortOpened != 1) {
        std::puts("cannot open the pty board");
        return;
    }

    std::puts("Upload to a pty board, 5 runs each (minimum: 200 ms + pauses + 10 bits a byte at 1,000,000 baud)");
    std::printf("%-7s %12s %6s %11s %10s %10s %7s %7s\n", "button", "instructions", "bytes", "minimum ms", "median ms",
                "best ms", "median", "best");
    struct Button {
        const char* name;
        const UploadPacing* pacing;
    };
    for (const Button& b : {Button{"Run", &kRunPacing}, Button{"EEPROM", &kEepromPacing}}) {
        for (int n : {1, 64, 256}) {
            const auto lines = Listing(n);
            std::vector<double> times;
            for (int run = 0; run < 5; ++run) {
                const auto start = Clock::now();
                UploadProgram(link, port, edit8, lines, *b.pacing);
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                // The board reads only afterwards, so that no reader competes
                // with the upload for a core; the pty holds the bytes meanwhile.
                if (board.Receive(WireBytes(lines) + 1, 100).size() != WireBytes(lines)) {
                    std::puts("the board did not get the program");
                    return;
                }
            }
            std::sort(times.begin(), times.end());
            const double minimum = MinimumMs(*b.pacing, lines);
            std::printf("%-7s %12d %6zu %11.2f %10.2f %10.2f %7.4f %7.4f\n", b.name, n, WireBytes(lines), minimum,
                        times[2], times[0], times[2] / minimum, times[0] / minimum);
        }
    }
    std::puts("(ratios are measured / minimum; a pty passes bytes at once, without the line's 10 us a byte)");
    port.CloseCom();
}

double CpuMs() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Load {
    double ticksPerSecond;
    double cpuMsPerSecond;
};

// Runs the event loop for `seconds`, counting the ticks of `timer`.
template <class Timer, class Signal>
Load Measure(Timer* timer, Signal tick, int seconds) {
    int ticks = 0;
    const auto connection = QObject::connect(timer, tick, [&] { ++ticks; });
    const double cpu0 = CpuMs();
    QElapsedTimer wall;
    wall.start();
    RunEventLoop(seconds * 1000);
    const double wallMs = double(wall.elapsed());
    const double cpuMs = CpuMs() - cpu0;
    QObject::disconnect(connection);
    return {ticks * 1000.0 / wallMs, cpuMs * 1000.0 / wallMs};
}

void PrintLoad(const char* what, const Load& load) {
    std::printf("%-44s %6.1f ticks/s %7.2f ms/s  %6.3f %% of a core\n", what, load.ticksPerSecond, load.cpuMsPerSecond,
                load.cpuMsPerSecond / 10.0);
}

void IdleFigures(int seconds) {
    PtyBoard board("COM3");
    std::ofstream("Gantry.ini") << "COM3:\r\nNano\r\n";
    SystemSerialPort port;
    TForm1 form(port);
    if (form.link.PortOpened != 1) {
        std::puts("the editor could not open the pty board");
        return;
    }
    // Settle first: the window's first events cost more than the idle state.
    RunEventLoop(500);
    std::printf("Processor time while idle, %d s each\n", seconds);
    PrintLoad("editor, port open, terminal poll running", Measure(form.Timer1, &winkit::Timer::tick, seconds));

    // What waking up every 10 ms costs by itself on this machine.
    form.Timer1->setEnabled(false);
    QTimer bare;
    bare.setTimerType(Qt::PreciseTimer);
    bare.start(10);
    PrintLoad("for comparison: an empty 10 ms Qt timer", Measure(&bare, &QTimer::timeout, seconds));
    port.CloseCom();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UploadFigures();
    IdleFigures(5);
    return 0;
}
