#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, in a Wine prefix of its own,
# which is made on first use. Console programs only: no display is used.
# Usage: scripts/wine-run.sh PREFIX [PROGRAM [ARG...]]
# Without a program it only makes sure that the prefix exists.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PREFIX [PROGRAM [ARG...]]" >&2; exit 64; }
prefix=$(realpath -m "$1")
shift
command -v wine >/dev/null 2>&1 || { echo "$0: wine is not installed" >&2; exit 127; }

export WINEPREFIX="$prefix"
# Quiet unless the caller asks for a debug channel; "-all" first also keeps
# Debian's wine script from hinting at the missing 32-bit Wine.
export WINEDEBUG="-all${WINEDEBUG:+,$WINEDEBUG}"
# No Mono or Gecko installer, no desktop menu entries, no X or Wayland.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export DISPLAY=
unset WAYLAND_DISPLAY

ready="$prefix/.tarnwick-ready"
if [ ! -e "$ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Tests run in parallel: one of them makes the prefix, the others wait.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$ready" ]; then
    wine wineboot -i >/dev/null 2>&1 || { echo "$0: wineboot failed in $prefix" >&2; exit 1; }
    wineserver -w
    touch "$ready"
  fi
  exec 9>&-
fi
# Wine starts its server and system processes in about three seconds, and
# stops them three seconds after the last program ends. Ten seconds keep them
# for the next test; a server that runs already stays as it is.
wineserver -p10 >/dev/null 2>&1 || true
[ $# -gt 0 ] || exit 0
exec wine "$@"
