#pragma once
// The texts that show the machine's state.
#include <string>
#include <vector>

#include "sim/SimMachine.h"

namespace tarnwick {

// After each step: "A = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0".
std::string StateLine(const SimMachine& m);

// The step's address as the simulator window shows it: "Zeile: 12".
std::string AddressLine(int address);
// A step in a trace: the address line, a tab and the state line.
std::string StepLine(int address, const SimMachine& m);

// After each step, one per B register: "B 0 =  v" .. "B 15 =  v".
std::vector<std::string> RegisterLines(const SimMachine& m);

// The port as PortCheck derived it: "Input = 1", "Output (X) = 0", "Port = 1".
struct PortTexts {
    std::string input;
    std::string output;
    std::string port;
};
PortTexts PortTextsOf(const SimMachine& m);
// The three in one line: "Input = 1  Output (X) = 0  Port = 1".
std::string PortLine(const SimMachine& m);

}  // namespace tarnwick
