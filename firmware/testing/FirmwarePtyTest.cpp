// tarnwick-cli against the firmware behind a pseudo-terminal: the real
// command, the real serial port, the real interpreter on a simulated chip.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "firmware/testing/RunningFirmware.h"
#include "link/testing/TempWorkDir.h"

namespace tarnwick::firmware::testing {
namespace {

// Runs the command, gives its standard output.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

TEST(FirmwarePty, UploadAndListen) {
    TempWorkDir dir;
    RunningFirmware firmware;  // reachable as COM3
    std::ofstream("count.fnk", std::ios::binary) << "0x0104  A = 4\r\n"
                                                    "              L1:\r\n"
                                                    "0x2800  A = A + 1\r\n"
                                                    "0x4200  Print A\r\n"
                                                    "0x1932  Delay ms = 50\r\n"
                                                    "0x2001  Goto L1:\r\n";
    const std::string out = Output(std::string(TARNWICK_CLI) + " upload --quiet --port COM3: --listen 2 count.fnk");
    EXPECT_TRUE(firmware.Started(1));
    // The echo, then what the board printed after the terminal's pause:
    // values counting up, each shown as digits, a blank and a line end.
    ASSERT_EQ(out.rfind("p5  260 10240 16896 6450 8193 \n", 0), 0u) << out;
    const std::string shown = out.substr(out.find('\n') + 1);
    int previous = -1, lines = 0;
    for (size_t at = 0; at < shown.size();) {
        const size_t end = shown.find(" \n", at);
        if (end == std::string::npos) break;
        const int value = std::stoi(shown.substr(at, end - at));
        if (previous >= 0) {
            EXPECT_EQ(value, previous + 1) << shown;
        }
        previous = value;
        ++lines;
        at = end + 2;
    }
    EXPECT_GE(lines, 5) << shown;
}

}  // namespace
}  // namespace tarnwick::firmware::testing
