# The two entry points of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Seconds per fuzz target: a short run in make test, a long one in make fuzz.
FUZZ_TEST_SECONDS ?= 60
FUZZ_SECONDS ?= 900
# Where `make install` puts Tarnwick.
PREFIX ?= /usr/local
# The folder `make run` starts the editor in: where it reads and writes
# Gantry.ini and where links such as COM3 are looked for.
RUN_IN ?= .

.PHONY: run test build configure fuzz package install uninstall

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The editor and tarnwick-cli (the virtual board, run, upload, ...): what the
# README's first sections use.
run:
	scripts/deps.sh run
	$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j$(JOBS) --target tarnwick tarnwick-cli
	cd "$(RUN_IN)" && "$(abspath $(BUILD))/app/tarnwick"

# The Windows build comes first: the native tests include the one that runs
# its tarnwick-cli.exe under Wine against a board on a pty.
test:
	scripts/deps.sh test
	$(MAKE) --no-print-directory build
	scripts/cross-windows.sh
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	scripts/check-install.sh $(BUILD)
	scripts/sanitize.sh
	scripts/fuzz.sh $(FUZZ_TEST_SECONDS)

fuzz:
	scripts/deps.sh test
	scripts/fuzz.sh $(FUZZ_SECONDS)

# A Debian package in $(BUILD)/, with its dependencies worked out by dpkg-shlibdeps.
package:
	scripts/deps.sh test
	$(MAKE) --no-print-directory build
	cd $(BUILD) && cpack -G DEB

# Installs under PREFIX and tells the desktop about the launcher and file type.
# The file list is kept apart: make test's scratch install rewrites install_manifest.txt.
install:
	scripts/deps.sh run
	$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j$(JOBS) --target installable
	cmake --install $(BUILD) --prefix $(PREFIX)
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt
	-update-mime-database $(PREFIX)/share/mime
	-update-desktop-database -q $(PREFIX)/share/applications
	-gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor

# Removes what the last `make install` put there.
uninstall:
	@test -f $(BUILD)/installed-files.txt || { echo "nothing installed from $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f < $(BUILD)/installed-files.txt
	rm -f $(BUILD)/installed-files.txt
	-update-mime-database $(PREFIX)/share/mime
	-update-desktop-database -q $(PREFIX)/share/applications
