#pragma once
// The command line of `tarnwick`: --help, --version, or [--] [FILE], with
// Qt's own options (-platform NAME, ...) anywhere before FILE.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr int kStartUsageError = 64;

struct StartRequest {
    enum class Kind { OpenWindow, Help, Version, WrongUsage };
    Kind kind = Kind::OpenWindow;
    std::optional<std::string> file;  // OpenWindow: the program file to open
    std::string wrong;                // WrongUsage: what is wrong, for the message
};

// `args` come after the program name. While Qt's options are still among
// them (qtOptionsIn), those Qt knows are passed over with their values, only
// an option of the form --NAME that neither knows is wrong, and no FILE is
// taken; once Qt has taken its own out, every option left is wrong. After
// "--" every argument is a file name.
StartRequest ReadStartArguments(const std::vector<std::string>& args, bool qtOptionsIn);

// Prints the help or the version on `out`, or what is wrong and the usage
// line on `err`; the exit status, or nothing when the window is to open.
std::optional<int> AnswerWithoutWindow(const StartRequest& request, std::ostream& out, std::ostream& err);

}  // namespace tarnwick
