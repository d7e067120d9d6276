#!/usr/bin/env bash
# Makes sure the Debian packages that Tarnwick needs are installed.
# Usage: scripts/deps.sh run|test
# Installs what is missing with apt-get when it can (root, apt present);
# otherwise names the missing packages and fails.
set -u
need=(cmake g++ make pkg-config qt6-base-dev libgl-dev)
case "${1:-run}" in
  test) need+=(libgtest-dev libgmock-dev mingw-w64 clang libclang-rt-14-dev
              help2man desktop-file-utils libxml2-utils shared-mime-info dpkg-dev groff-base python3) ;;
  run) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${need[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
  apt-get install -y -qq "${missing[@]}" || { echo "apt-get install failed for: ${missing[*]}" >&2; exit 1; }
  exit 0
fi

echo "Missing Debian packages: ${missing[*]}" >&2
echo "Install them as root with: apt-get install ${missing[*]}" >&2
exit 1
