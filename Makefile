# SPDX-License-Identifier: MIT
# A thin wrapper around CMake. `make run` plays the game, `make test` runs
# every test suite; both install what they need on Debian first.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= 2
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=

.PHONY: all run test test-sanitize bench screenshot clean

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	tools/install-deps.sh test
	cmake -S . -B $(BUILD) -DTAMBLO_WERROR=$(WERROR) $(CMAKE_FLAGS)

run:
	tools/install-deps.sh build
	cmake -S . -B $(BUILD) -DTAMBLO_WINDOW=ON -DTAMBLO_TESTS=OFF -DTAMBLO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tamblo
	$(BUILD)/window/tamblo

test:
	tools/install-deps.sh test
	cmake -S . -B $(BUILD) -DTAMBLO_WINDOW=ON -DTAMBLO_TESTS=ON -DTAMBLO_BENCH=ON -DTAMBLO_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The test suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	tools/install-deps.sh test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAMBLO_SANITIZE=ON -DTAMBLO_WINDOW=ON -DTAMBLO_BENCH=OFF \
		-DTAMBLO_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: all
	$(BUILD)/bench/rules_bench
	$(BUILD)/bench/sim_bench
	$(BUILD)/bench/recording_bench

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
