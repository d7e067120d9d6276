#!/usr/bin/env bash
# Proves that the Qt-free parts build for Windows: cross-compiles them with
# mingw-w64 into build-windows/. Usage: scripts/cross-windows.sh [build dir]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-windows}"
# The Qt-free targets, in one place.
targets=(tarnwick_model tarnwick_serial tarnwick_sim tarnwick_link tarnwick-cli)

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DTARNWICK_QT=OFF -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the targets that exist yet; every one of them must build.
defined=$(cmake --build "$build" --target help)
present=() absent=()
for t in "${targets[@]}"; do
  if grep -qx "\.\.\. $t" <<<"$defined"; then present+=("$t"); else absent+=("$t"); fi
done
echo "Cross-compiling for Windows: ${present[*]}"
[ ${#absent[@]} -eq 0 ] || echo "Not defined (yet), skipped: ${absent[*]}"
cmake --build "$build" -j"$(nproc)" --target "${present[@]}"
