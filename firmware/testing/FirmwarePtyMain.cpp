// firmware-pty: the board's firmware on a simulated ATmega328P behind a
// pseudo-terminal, in real time, for trying the editor and tarnwick-cli
// against the real interpreter without a board. A test tool: not installed.
// Usage: firmware-pty [--link NAME] [--eeprom FILE]
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/StopSignals.h"
#include "board/WorkDirLink.h"
#include "firmware/testing/PtyFirmware.h"

int main(int argc, char* argv[]) {
    using namespace tarnwick;
    std::string link, eepromFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes the argument after it as its value, and a repeated option keeps the
        // last one; any other argument, or an option with nothing after it, ends in the usage
        // message.
        if ((arg == "--link" || arg == "--eeprom") && i + 1 < argc) {
            (arg == "--link" ? link : eepromFile) = argv[++i];
        } else {
            std::cerr << "usage: firmware-pty [--link NAME] [--eeprom FILE]\n"
                         "  --link NAME    a symbolic link NAME in the working directory (COM3 for \"COM3:\")\n"
                         "  --eeprom FILE  the EEPROM's 1024 bytes, read at start and written at exit\n";
            // 64 is the usage-error status of sysexits.h.
            return 64;
        }
    }
    std::vector<uint8_t> eeprom;
    if (!eepromFile.empty()) {
        std::ifstream in(eepromFile, std::ios::binary);
        // Reads the whole file as raw bytes; a missing or unreadable file leaves `eeprom` empty,
        // so the chip starts as if no --eeprom had been given.
        eeprom.assign(std::istreambuf_iterator<char>(in), {});
    }
    try {
        // Serve returns once this object's descriptor becomes readable.
        cli::StopSignals signals;
        // An empty name asks PtyFirmware for no link at all; a failed pty or link throws, and the
        // catch below reports it with status 1.
        firmware::testing::PtyFirmware firmware(link.empty() ? "" : board::LinkFileName(link), eeprom);
        std::cout << "Firmware on " << firmware.TerminalPath();
        if (!link.empty()) std::cout << " linked as " << board::LinkFileName(link);
        std::cout << std::endl;
        firmware.Serve(signals.Fd());
        // The EEPROM is read only after Serve has returned, as PtyFirmware requires, and an
        // exception before this point skips the write, leaving the file as it was.
        if (!eepromFile.empty()) {
            const std::vector<uint8_t> bytes = firmware.Eeprom();
            std::ofstream out(eepromFile, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out) std::cerr << "firmware-pty: cannot write " << eepromFile << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "firmware-pty: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
