#!/usr/bin/env bash
# Takes the README's pictures: starts the editor on a virtual X display
# (Xvfb) with an example loaded, presses "simulate", ticks the High box of
# pin D3 and "start", and after two seconds of running writes
# docs/editor.png and docs/simulator.png.
# Usage: scripts/screenshots.sh [build dir] [example]
# Needs: xvfb, xdotool, imagemagick (Debian packages).
set -eu
cd "$(dirname "$0")/.."
root=$PWD
build="${1:-build}"
example="${2:-examples/button.fnk}"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
[ -x "$build/app/tarnwick" ] || { echo "screenshots: build $build/app/tarnwick first" >&2; exit 1; }

# A scratch working directory, so Gantry.ini is written there and not here;
# it names a port and board, as after the first session.
work=$(mktemp -d)
printf 'COM3:\r\nNano\r\n' >"$work/Gantry.ini"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

(cd "$work" && exec "$root/$build/app/tarnwick" "$root/$example") &
pids+=($!)
editor=$(xdotool search --sync --onlyvisible --name '^Tarnwick')
sleep 1  # the file opens once the event loop runs

# Window-relative positions of the controls, as the windows lay them out.
xdotool mousemove --window "$editor" 93 420 click 1          # "simulate"
simulator=$(xdotool search --sync --onlyvisible --name '^Simulator$')
xdotool windowmove --sync "$simulator" 1110 40   # beside the editor, whole on the screen
# Without a window manager nobody repaints what the simulator covered:
# raising the editor makes it draw itself whole again.
xdotool windowraise "$editor"
sleep 0.5
xdotool mousemove --window "$simulator" 150 200 click 1      # High box of D3
xdotool mousemove --window "$simulator" 32 12 click 1        # "start"
sleep 2
xdotool mousemove 1500 850                                   # no hover highlight
xdotool windowraise "$editor"; sleep 1
import -window "$editor" docs/editor.png
xdotool windowraise "$simulator"; sleep 1
import -window "$simulator" docs/simulator.png
echo "wrote docs/editor.png and docs/simulator.png"
