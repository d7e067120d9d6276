# The two entry points of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Seconds per fuzz target: a short run in make test, a long one in make fuzz.
FUZZ_TEST_SECONDS ?= 60
FUZZ_SECONDS ?= 900

.PHONY: run test build configure fuzz

configure:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run:
	scripts/deps.sh run
	$(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j$(JOBS) --target tarnwick
	./$(BUILD)/app/tarnwick

test:
	scripts/deps.sh test
	$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	scripts/cross-windows.sh
	scripts/sanitize.sh
	scripts/fuzz.sh $(FUZZ_TEST_SECONDS)

fuzz:
	scripts/deps.sh test
	scripts/fuzz.sh $(FUZZ_SECONDS)
