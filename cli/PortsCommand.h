#pragma once
// tarnwick-cli ports: the serial devices present and which COM name selects each.
#include <ostream>
#include <string>

#include "cli/Subcommand.h"

namespace tarnwick::cli {

extern const char kPortsSummary[];
extern const char kPortsHelp[];

// The listing read from devDir and sysfsRoot ("/dev" and "/sys" for Ports).
int PortsFrom(const std::string& devDir, const std::string& sysfsRoot, const Args& args, std::ostream& out,
              std::ostream& err);
int Ports(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace tarnwick::cli
