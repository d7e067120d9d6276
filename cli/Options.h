#pragma once
// A subcommand's arguments split into options and operands, and the
// number syntax of option values.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Subcommand.h"

namespace tarnwick::cli {

struct OptionSpec {
    const char* name;  // "--steps"
    bool takesValue;
};

struct SplitArgs {
    std::vector<std::pair<std::string, std::string>> options;  // name, value; in order
    std::vector<std::string> operands;
};

// Options are "--name", "--name VALUE" or "--name=VALUE"; "--" ends them.
// An unknown option or a missing value is reported on `err` (prefixed with
// the subcommand's name) and gives nothing.
std::optional<SplitArgs> Split(const Args& args, const std::vector<OptionSpec>& specs, const char* command,
                               std::ostream& err);

// An option value: the number syntax read strictly (decimal with an
// optional sign, "0x"/"$" hexadecimal, "0b" binary), within min..max.
// Reports on `err` and gives nothing otherwise.
std::optional<int64_t> ReadNumber(const std::string& option, const std::string& text, int64_t min, int64_t max,
                                  std::ostream& err);

}  // namespace tarnwick::cli
