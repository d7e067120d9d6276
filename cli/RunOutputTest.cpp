// run with output that cannot be written: the run stops at the first line
// that fails instead of simulating on for nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>

#include <unistd.h>

#include "cli/RunCommand.h"
#include "cli/Subcommand.h"

namespace tarnwick::cli {
namespace {

// A stream whose reader went away: every write fails, and each try is counted.
class GoneReader final : public std::streambuf {
public:
    int tries = 0;

protected:
    int_type overflow(int_type) override {
        ++tries;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char*, std::streamsize) override {
        ++tries;
        return 0;
    }
};

TEST(RunOutput, StopsAtTheFirstLineThatCannotBeWritten) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarnwick-loop-" + std::to_string(::getpid()) + ".fnk");
    std::ofstream(file, std::ios::binary) << "              L1:\r\n0x2800  A = A + 1\r\n0x2000  Goto L1:\r\n";
    for (const bool quiet : {false, true}) {
        GoneReader reader;
        std::ostream out(&reader);
        std::ostringstream err;
        Args args = {"--steps", "1000000", file.string()};
        if (quiet) args.insert(args.begin(), "--quiet");
        EXPECT_EQ(RunProgram(args, out, err), kExitFailed) << "quiet " << quiet;
        EXPECT_LE(reader.tries, 4) << "quiet " << quiet << ": writing went on after the first failure";
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace tarnwick::cli
