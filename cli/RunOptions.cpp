/*
 * Turns run's arguments into RunOptions. Split checks names and values against the spec table,
 * each option is then converted in command-line order, and ParsePinChange reads the STEP:Dk=LEVEL
 * text of --at. Conflicts, sorting and the single FILE operand are checked only after every option
 * has converted, so a bad option value is the first reason reported.
 */
#include "cli/RunOptions.h"

#include <algorithm>
#include <climits>

#include "cli/Options.h"
#include "model/QuoteText.h"
#include "model/ReadDigits.h"

namespace tarnwick::cli {

std::optional<PinChange> ParsePinChange(const std::string& text) {
    PinChange change;
    const size_t colon = text.find(':');
    const size_t eq = text.find('=');
    // Colon and '=' are the first of each, and '=' must be exactly 3 places after the colon, which
    // also ensures the two characters read next exist: "12:D7=low" has the colon at 2 and '=' at
    // 5.
    if (colon == std::string::npos || eq == std::string::npos || eq != colon + 3 || text[colon + 1] != 'D')
        return std::nullopt;
    const char digit = text[colon + 2];
    if (digit < '0' || digit > '7') return std::nullopt;
    const std::string step = text.substr(0, colon);
    // Decimal only, up to eighteen nines; a step of 0 is refused because steps count from 1.
    const std::optional<uint64_t> number = ReadDigits(step, 10, 999'999'999'999'999'999);
    if (!number || *number == 0) return std::nullopt;
    change.step = *number;
    change.pin = digit - '0';
    const std::string level = text.substr(eq + 1);
    // Levels match exactly and only in lowercase.
    if (level == "high")
        change.level = PinLevel::High;
    else if (level == "low")
        change.level = PinLevel::Low;
    else if (level == "open")
        change.level = PinLevel::Open;
    else
        return std::nullopt;
    return change;
}

std::optional<RunOptions> ParseRunOptions(const Args& args, std::ostream& err) {
    RunOptions options;
    const std::vector<OptionSpec> specs = {{"--steps", true}, {"--input", true}, {"--ad0", true},
                                           {"--ad1", true},   {"--ad2", true},   {"--at", true},
                                           {"--registers", false}, {"--quiet", false}, {"--io", false}};
    const std::optional<SplitArgs> split = Split(args, specs, "run", err);
    if (!split) return std::nullopt;
    for (const auto& [name, value] : split->options) {
        // Repeated value options overwrite, so the last one given counts.
        if (name == "--steps") {
            const std::optional<int64_t> number = ReadNumber(name, value, 0, INT32_MAX, err);
            if (!number) return std::nullopt;
            options.steps = uint64_t(*number);
        } else if (name == "--input") {
            const std::optional<int64_t> number = ReadNumber(name, value, INT32_MIN, INT32_MAX, err);
            if (!number) return std::nullopt;
            options.input = int32_t(*number);
        } else if (name.starts_with("--ad")) {
            const std::optional<int64_t> number = ReadNumber(name, value, 0, 255, err);
            if (!number) return std::nullopt;
            // Split only lets --ad0, --ad1 and --ad2 through, so name[4] is the digit 0, 1 or 2.
            options.ad[size_t(name[4] - '0')] = uint8_t(*number);
        } else if (name == "--at") {
            const std::optional<PinChange> change = ParsePinChange(value);
            if (!change) {
                // ParsePinChange gives no reason, so one message covers every malformed form.
                err << "tarnwick-cli: --at: '" << QuoteText(value) << "' is not STEP:Dk=high, low or open (STEP from 1, k 0..7)\n";
                return std::nullopt;
            }
            options.changes.push_back(*change);
        } else if (name == "--registers") {
            options.registers = true;
        } else if (name == "--quiet") {
            options.quiet = true;
        } else if (name == "--io") {
            options.io = true;
        }
    }
    if (options.io && options.quiet) {
        err << "tarnwick-cli run: --io needs the step lines that --quiet leaves out\n";
        return std::nullopt;
    }
    // Stable, so changes for the same step keep their command-line order.
    std::stable_sort(options.changes.begin(), options.changes.end(),
                     [](const PinChange& a, const PinChange& b) { return a.step < b.step; });
    // Exactly one operand is required; the message tells none apart from more than one.
    if (split->operands.size() != 1) {
        err << "tarnwick-cli run: " << (split->operands.empty() ? "no program FILE given" : "more than one FILE given")
            << "\n";
        return std::nullopt;
    }
    options.file = split->operands[0];
    return options;
}

}  // namespace tarnwick::cli
