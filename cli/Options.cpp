#include "cli/Options.h"

#include "model/ParseNumber.h"
#include "model/QuoteText.h"

namespace tarnwick::cli {

bool Split(const Args& args, const std::vector<OptionSpec>& specs, const char* command, SplitArgs& split,
           std::ostream& err) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        for (const OptionSpec& s : specs)
            if (name == s.name) spec = &s;
        if (!spec) {
            err << "tarnwick-cli " << command << ": unknown option '" << QuoteText(name) << "'\n";
            return false;
        }
        std::string value;
        if (eq != std::string::npos) {
            if (!spec->takesValue) {
                err << "tarnwick-cli " << command << ": " << name << " takes no value\n";
                return false;
            }
            value = arg.substr(eq + 1);
        } else if (spec->takesValue) {
            if (i + 1 >= args.size()) {
                err << "tarnwick-cli " << command << ": " << name << " needs a value\n";
                return false;
            }
            value = args[++i];
        }
        split.options.emplace_back(name, value);
    }
    return true;
}

std::optional<int64_t> ReadNumber(const std::string& option, const std::string& text, int64_t min, int64_t max,
                                  std::ostream& err) {
    std::optional<int64_t> value;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        if (text.find_first_not_of("01", 2) == std::string::npos && text.size() <= 2 + 31) value = ParseNumber(text);
    } else if (const std::optional<int32_t> plain = ReadPlainInteger(text)) {
        value = *plain;
    }
    if (value && *value >= min && *value <= max) return value;
    err << "tarnwick-cli: " << option << ": '" << QuoteText(text) << "' is not a number from " << min << " to " << max << "\n";
    return std::nullopt;
}

}  // namespace tarnwick::cli
