#include <iostream>

#include "Dispatch.h"

int main(int argc, char** argv) {
    const tarnwick::cli::Args args(argv + 1, argv + argc);
    const int status = tarnwick::cli::Dispatch(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : tarnwick::cli::kExitFailed;
}
