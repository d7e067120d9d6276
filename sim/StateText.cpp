/*
 * Turns a SimMachine into the text lines that a step trace and the simulator window show. These
 * are the state line, the address line, the step line that joins the two with a tab, one line per
 * B register, and the three port texts, which PortLine joins with two spaces. Every function only
 * reads the machine and returns new strings, so they can be called in any order.
 */
#include "sim/StateText.h"

namespace tarnwick {

std::string StateLine(const SimMachine& m) {
    using std::to_string;
    // The field after " x= " has no register behind it and always reads 0.
    return "A = " + to_string(m.SimA) + "  C = " + to_string(m.SimC) + "  D = " + to_string(m.SimD) +
           "  Bn+(" + to_string(m.SimBnAddress) + ") = " + to_string(m.SimRam[m.SimBnAddress]) +
           "   n = " + to_string(m.SimN) + "   m = " + to_string(m.SimM) + " x= 0 imp= " +
           to_string(m.SimImp);
}

std::string AddressLine(int address) { return "Zeile: " + std::to_string(address); }

std::string StepLine(int address, const SimMachine& m) { return AddressLine(address) + '\t' + StateLine(m); }

std::vector<std::string> RegisterLines(const SimMachine& m) {
    std::vector<std::string> lines;
    lines.reserve(m.SimB.size());
    // There is one line per element of SimB, numbered from 0, so an empty SimB gives an empty
    // vector.
    for (size_t k = 0; k < m.SimB.size(); ++k)
        lines.push_back("B " + std::to_string(k) + " =  " + std::to_string(m.SimB[k]));
    return lines;
}

PortTexts PortTextsOf(const SimMachine& m) {
    return {"Input = " + std::to_string(m.PortInput), "Output (X) = " + std::to_string(m.PortOutput),
            "Port = " + std::to_string(m.PortValue)};
}

std::string PortLine(const SimMachine& m) {
    const PortTexts texts = PortTextsOf(m);
    return texts.input + "  " + texts.output + "  " + texts.port;
}

}  // namespace tarnwick
