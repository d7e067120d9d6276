#include <csignal>
#include <iostream>

#include "cli/Dispatch.h"
#include "link/StandardDescriptors.h"

int main(int argc, char** argv) {
    tarnwick::EnsureStandardDescriptors();
#ifdef SIGPIPE
    // A reader that went away is a failed write the commands see and stop at,
    // not a signal that ends the process without its exit status.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const tarnwick::cli::Args args(argv + 1, argv + argc);
    const int status = tarnwick::cli::Dispatch(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : tarnwick::cli::kExitFailed;
}
