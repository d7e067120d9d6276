#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop needs:
# the launcher (desktop-file-validate), the file type (parsed, and compiled
# with update-mime-database), the icon, the manual pages; then builds the
# Debian package and checks its dependencies and contents.
# Usage: scripts/check-install.sh [build dir]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
dest="$build/install-check"
fail() { echo "check-install: $*" >&2; exit 1; }

rm -rf "$dest"
DESTDIR="$PWD/$dest" cmake --install "$build" --prefix /usr >/dev/null
root="$dest/usr"

for f in bin/tarnwick bin/tarnwick-cli \
         share/applications/tarnwick.desktop \
         share/icons/hicolor/scalable/apps/tarnwick.svg \
         share/mime/packages/tarnwick.xml \
         share/man/man1/tarnwick.1 share/man/man1/tarnwick-cli.1 \
         share/doc/tarnwick/README.md share/doc/tarnwick/LICENSE \
         share/doc/tarnwick/docs/commands.md share/doc/tarnwick/docs/DEVELOPING.md \
         share/doc/tarnwick/docs/editor.png \
         share/doc/tarnwick/examples/count.fnk; do
  [ -s "$root/$f" ] || fail "missing in the install tree: usr/$f"
done
[ -x "$root/bin/tarnwick-cli" ] || fail "tarnwick-cli is not executable"
# The board's firmware, when this build made it (it needs avr-gcc).
firmware=()
if [ -s "$build/firmware/avr/tarnwick-firmware.hex" ]; then
  firmware=(share/tarnwick/firmware/tarnwick-firmware.hex share/tarnwick/firmware/tarnwick-firmware.elf)
  for f in "${firmware[@]}"; do
    [ -s "$root/$f" ] || fail "missing in the install tree: usr/$f"
  done
  cmp -s "$build/firmware/avr/tarnwick-firmware.hex" "$root/share/tarnwick/firmware/tarnwick-firmware.hex" \
    || fail "the installed firmware is not the one built"
  # flash writes the installed firmware when given no --hex (avrdude stood in for).
  fake=$(mktemp -d)
  printf '#!/bin/sh\necho "$@"\n' >"$fake/avrdude"
  chmod +x "$fake/avrdude"
  args=$(PATH="$fake" "$root/bin/tarnwick-cli" flash --port /dev/null --board uno 2>/dev/null) || true
  rm -rf "$fake"
  grep -qF "flash:w:$(pwd -P)/$root/share/tarnwick/firmware/tarnwick-firmware.hex:i" <<<"$args" \
    || fail "the installed tarnwick-cli flash does not take the installed firmware: $args"
fi
"$root/bin/tarnwick-cli" words "$root/share/doc/tarnwick/examples/count.fnk" >/dev/null \
  || fail "the installed tarnwick-cli does not read an installed example"

desktop-file-validate "$root/share/applications/tarnwick.desktop"
grep -qx 'Exec=tarnwick %f' "$root/share/applications/tarnwick.desktop" || fail "launcher does not pass the file"
grep -qx 'MimeType=text/x-tarnwick-program;' "$root/share/applications/tarnwick.desktop" \
  || fail "launcher is not associated with text/x-tarnwick-program"

xmllint --noout "$root/share/icons/hicolor/scalable/apps/tarnwick.svg"
mime="$root/share/mime/packages/tarnwick.xml"
xmllint --noout "$mime"
python3 - "$mime" <<'PY'
import sys, xml.etree.ElementTree as ET
ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
t = ET.parse(sys.argv[1]).getroot().find("m:mime-type[@type='text/x-tarnwick-program']", ns)
assert t is not None, "no mime-type text/x-tarnwick-program"
assert t.find("m:sub-class-of[@type='text/plain']", ns) is not None, "not a sub-class of text/plain"
assert t.find("m:glob[@pattern='*.fnk']", ns) is not None, "no glob *.fnk"
PY
# The MIME database compiler accepts the file and defines the type from it.
out=$(update-mime-database "$root/share/mime" 2>&1) || fail "update-mime-database: $out"
[ -s "$root/share/mime/text/x-tarnwick-program.xml" ] || fail "update-mime-database did not define the type"
grep -q 'x-tarnwick-program' "$root/share/mime/globs2" || fail "no glob in the compiled database"

for page in tarnwick tarnwick-cli; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z "$root/share/man/man1/$page.1" 2>&1) \
    || fail "groff rejects $page.1"
  [ -z "$out" ] || fail "groff warns about $page.1: $out"
done

# The Debian package, its dependencies found by dpkg-shlibdeps.
rm -f "$build"/tarnwick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/tarnwick_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "$deb: Depends: $depends"
for lib in libqt6widgets6 libstdc++6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tarnwick ./usr/bin/tarnwick-cli ./usr/share/applications/tarnwick.desktop \
         ./usr/share/mime/packages/tarnwick.xml ./usr/share/icons/hicolor/scalable/apps/tarnwick.svg \
         "${firmware[@]/#/./usr/}"; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done
# A compiled MIME cache would clash with shared-mime-info's own.
! grep -q 'share/mime/mime.cache' <<<"$contents" || fail "the package holds a compiled MIME cache"
echo "check-install: install tree and package are sound"
