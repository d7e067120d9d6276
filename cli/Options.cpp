/*
 * Splits a subcommand's arguments against a table of option specs into named options, kept in the
 * order given, and operands, and reads option values as numbers within a range. Split runs first,
 * then its option values go one by one to ReadNumber. Both write a one-line reason to err and give
 * nothing on failure.
 */
#include "cli/Options.h"

#include "model/ParseNumber.h"
#include "model/QuoteText.h"

namespace tarnwick::cli {

std::optional<SplitArgs> Split(const Args& args, const std::vector<OptionSpec>& specs, const char* command,
                               std::ostream& err) {
    SplitArgs split;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and the empty string are operands, so "-" can name standard input; after "--"
        // every argument is an operand, even one that begins with a dash.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            split.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const OptionSpec* spec = nullptr;
        // Names match whole and exactly, so "--step" or "-steps" is unknown.
        for (const OptionSpec& s : specs)
            if (name == s.name) spec = &s;
        if (!spec) {
            err << "tarnwick-cli " << command << ": unknown option '" << QuoteText(name) << "'\n";
            return std::nullopt;
        }
        std::string value;
        if (eq != std::string::npos) {
            if (!spec->takesValue) {
                err << "tarnwick-cli " << command << ": " << name << " takes no value\n";
                return std::nullopt;
            }
            value = arg.substr(eq + 1);
        } else if (spec->takesValue) {
            if (i + 1 >= args.size()) {
                err << "tarnwick-cli " << command << ": " << name << " needs a value\n";
                return std::nullopt;
            }
            // The next argument is the value whatever it looks like, so "--input -1" gives -1.
            value = args[++i];
        }
        split.options.emplace_back(name, value);
    }
    return split;
}

std::optional<int64_t> ReadNumber(const std::string& option, const std::string& text, int64_t min, int64_t max,
                                  std::ostream& err) {
    const std::optional<int32_t> value = ReadNumberStrictly(text);
    if (value && *value >= min && *value <= max) return *value;
    err << "tarnwick-cli: " << option << ": '" << QuoteText(text) << "' is not a number from " << min << " to " << max << "\n";
    return std::nullopt;
}

}  // namespace tarnwick::cli
