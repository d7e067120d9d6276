#!/usr/bin/env bash
# Cross-compiles the Qt-free parts and their tests for Windows with
# mingw-w64 into build-windows/, and runs the tests under Wine, in a Wine
# prefix of their own (build-windows/wineprefix).
# Usage: scripts/cross-windows.sh [build dir]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-windows}"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DTARNWICK_QT=OFF -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
echo "Cross-compiling for Windows into $build"
cmake --build "$build" -j"$(nproc)"
echo "Running the Windows tests under Wine"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
