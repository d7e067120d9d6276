#!/usr/bin/env bash
# Makes sure the Debian packages that Tarnwick needs are installed.
# Usage: scripts/deps.sh run|test
# Installs what is missing with apt-get when it can (root, apt present);
# otherwise names the missing packages and fails.
set -u
need=(cmake g++ make pkg-config qt6-base-dev libgl-dev)
lean=()
case "${1:-run}" in
  test)
    need+=(libgtest-dev libgmock-dev mingw-w64 clang libclang-rt-14-dev
           help2man desktop-file-utils libxml2-utils shared-mime-info dpkg-dev groff-base python3
           gcc-avr avr-libc binutils-avr simavr libsimavr-dev avrdude)
    # Wine runs the Windows build's tests; what it merely recommends (fonts,
    # sound, graphics) is not needed for console programs.
    lean=(wine64 wine) ;;
  run) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=() missing_lean=()
for p in "${need[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${lean[@]}"; do installed "$p" || missing_lean+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${missing[*]} ${missing_lean[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get install -y -qq "${missing[@]}" || { echo "apt-get install failed for: ${missing[*]}" >&2; exit 1; }
  fi
  if [ ${#missing_lean[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${missing_lean[@]}" ||
      { echo "apt-get install failed for: ${missing_lean[*]}" >&2; exit 1; }
  fi
  exit 0
fi
missing+=("${missing_lean[@]}")

echo "Missing Debian packages: ${missing[*]}" >&2
echo "Install them as root with: apt-get install ${missing[*]}" >&2
exit 1
