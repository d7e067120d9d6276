// tarnwick-cli against the firmware behind a pseudo-terminal: the real
// command, the real serial port, the real interpreter on a simulated chip.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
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

// upload, then monitor: the program goes in and its prints come out. (Not
// upload --listen: its purge after the upload would also drop what the
// chip, on a thread of a busy machine, has not read off the pty yet.)
TEST(FirmwarePty, UploadThenMonitor) {
    TempWorkDir dir;
    RunningFirmware firmware;  // reachable as COM3
    std::ofstream("count.fnk", std::ios::binary) << "0x0104  A = 4\r\n"
                                                    "              L1:\r\n"
                                                    "0x2800  A = A + 1\r\n"
                                                    "0x4200  Print A\r\n"
                                                    "0x1932  Delay ms = 50\r\n"
                                                    "0x2001  Goto L1:\r\n";
    const std::string cli = TARNWICK_CLI;
    EXPECT_EQ(Output(cli + " upload --quiet --port COM3: count.fnk"), "p5  260 10240 16896 6450 8193 \n");
    ASSERT_TRUE(firmware.Started(1));
    // Values counting up, one a line.
    const std::string shown = Output("timeout -s INT 1 " + cli + " monitor --port COM3:");
    std::istringstream lines(shown);
    std::string line;
    int previous = -1, count = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line.size() > 3 || line.find_first_not_of("0123456789") != std::string::npos) {
            ADD_FAILURE() << "not a value: " << shown;
            break;
        }
        const int value = std::stoi(line);
        if (previous >= 0) {
            EXPECT_EQ(value, previous + 1) << shown;
        }
        previous = value;
        ++count;
    }
    EXPECT_GE(count, 5) << shown;
}

}  // namespace
}  // namespace tarnwick::firmware::testing
