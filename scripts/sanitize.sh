#!/usr/bin/env bash
# Builds the Qt-free libraries (model, sim, link, the command-line tool) and
# their tests with AddressSanitizer and UndefinedBehaviorSanitizer (clang)
# and runs the tests. Any sanitizer report fails the test that made it.
# Usage: scripts/sanitize.sh [build dir]   (default build-asan)
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-asan}"
jobs="${JOBS:-$(nproc)}"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNWICK_QT=OFF -DBUILD_TESTING=ON \
  -DCMAKE_CXX_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$build" -j"$jobs"

# Leaks, use after return and bad string arguments count too; UBSan stops at
# the first report so the test fails instead of printing and going on.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
cd "$build" && ctest --output-on-failure -j"$jobs"
