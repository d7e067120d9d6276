#pragma once
// The texts the step shows after each instruction.
#include <string>
#include <vector>

#include "sim/SimMachine.h"

namespace tarnwick {

// Label8: "A = 5  C = 0  D = 0  Bn+(0) = 0   n = 0   m = 0 x= 0 imp= 0".
std::string StateLine(const SimMachine& m);

// ListBox1: "B 0 =  v" .. "B 15 =  v".
std::vector<std::string> RegisterLines(const SimMachine& m);

}  // namespace tarnwick
