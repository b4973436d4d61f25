# SPDX-License-Identifier: MIT
# A thin wrapper around CMake. `make` builds the game, the simulator, the
# tests and the benchmarks, `make run` plays the game, `make test` runs every
# test suite, `make package` builds the Debian packages, `make release` every
# artefact of a release. Each first installs what it needs on Debian
# (tools/install-deps.sh, which names the packages and says why): through
# `sudo apt-get` when not run as root, so that even a plain `make` may ask
# for a password.
# Each build folder is configured by one preset of CMakePresets.json, the
# same whichever target builds in it, so that none leaves a folder configured
# otherwise for another, and `cmake --preset NAME` configures what make does:
# $(BUILD) by CONFIGURE (the preset default: tests and benchmarks whenever
# their dependencies are there), $(SANITIZE_BUILD) by SANITIZE_CONFIGURE
# (sanitize), $(FUZZ_BUILD) by FUZZ_CONFIGURE (fuzz), $(WEB_BUILD) by
# WEB_CONFIGURE (web) and $(WINDOWS_BUILD) by WINDOWS_CONFIGURE (windows);
# make names the folder and adds TAMBLO_WERROR and CMAKE_FLAGS.
# tools/test-cross.sh configures $(CROSS_BUILD)'s folders by the cross-*
# presets; tools/build-deb.sh the package's, as debian/rules says.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
CROSS_BUILD ?= build-cross
WEB ?= build-web
WEB_BUILD ?= build-web-cmake
WINDOWS_BUILD ?= build-windows
DEB_BUILD ?= build-deb
JOBS ?= 2
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=
# Every artefact carries the time of the newest entry of debian/changelog,
# not the moment it was built, so that anyone can rebuild it to the byte.
SOURCE_DATE_EPOCH ?= $(shell tools/source-date-epoch.sh)
export SOURCE_DATE_EPOCH
CONFIGURE = cmake -S . --preset default -B $(BUILD) -DTAMBLO_WERROR=$(WERROR) $(CMAKE_FLAGS)
# The test suites under AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_CONFIGURE = cmake -S . --preset sanitize -B $(SANITIZE_BUILD) -DTAMBLO_WERROR=$(WERROR) $(CMAKE_FLAGS)
# The fuzzers, with clang, under the same sanitizers.
FUZZ_CONFIGURE = cmake -S . --preset fuzz -B $(FUZZ_BUILD) -DTAMBLO_WERROR=$(WERROR)
# The web page, built for size, through emcmake. emcc's JavaScript optimiser
# finds Debian's acorn through NODE_PATH.
EMCC_ENV = NODE_PATH=/usr/share/nodejs
WEB_CONFIGURE = $(EMCC_ENV) emcmake cmake -S . --preset web -B $(WEB_BUILD) -DTAMBLO_WERROR=$(WERROR) \
	-DTAMBLO_WEB_OUTPUT=$(abspath $(WEB))
# The Win32 game, cross-built with mingw-w64.
WINDOWS_CONFIGURE = cmake -S . --preset windows -B $(WINDOWS_BUILD) -DTAMBLO_WERROR=$(WERROR)

.PHONY: all run test test-sanitize bench package package_source clean web run-web test-web

all:
	tools/install-deps.sh test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

run:
	tools/install-deps.sh build
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tamblo
	$(BUILD)/window/tamblo

test: all
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The test suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	tools/install-deps.sh test
	$(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure --no-tests=error -j $(JOBS)

# Each fuzzer for FUZZ_SECONDS under ASan and UBSan (clang), from its seed corpus.
.PHONY: fuzz
FUZZ_SECONDS ?= 60
fuzz:
	tools/install-deps.sh fuzz
	$(FUZZ_CONFIGURE)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The simulator built for aarch64, armhf and Windows; every golden run is
# checked under qemu-user and Wine.
.PHONY: test-cross
test-cross:
	tools/install-deps.sh cross
	WERROR=$(WERROR) JOBS=$(JOBS) tools/test-cross.sh $(CROSS_BUILD)

# The size of each thing the project ships, as far as it is built (make all,
# make windows, make windows-installer, make web build them).
.PHONY: sizes
sizes:
	sh tools/sizes.sh $(BUILD) $(WINDOWS_BUILD) $(WEB)

bench: all
	$(BUILD)/bench/rules_bench
	$(BUILD)/bench/sim_bench
	$(BUILD)/bench/recording_bench
	$(BUILD)/bench/link_length
	$(BUILD)/bench/seek_bench

# The Debian source and binary packages, as a distribution builds them:
# dpkg-buildpackage from the source tarball, the tests included, then
# lintian (tools/build-deb.sh): $(DEB_BUILD)/tamblo_VERSION.dsc,
# tamblo_VERSION_ARCH.deb and the rest. `make autopkgtest` installs the
# .deb and runs debian/tests against it.
.PHONY: autopkgtest check-reproducible release
package:
	tools/install-deps.sh package
	JOBS=$(JOBS) tools/build-deb.sh $(DEB_BUILD)

# $(BUILD)/tamblo-VERSION.tar.gz: every file git tracks, the same bytes from
# the same files.
package_source:
	tools/source-tarball.sh $(BUILD)

autopkgtest: package
	autopkgtest --output-dir=$(DEB_BUILD)/autopkgtest $(DEB_BUILD)/tamblo_*.changes -- null

# Builds each artefact (source, deb, windows, web; ARTEFACTS picks) twice
# under different conditions and shows what differs (tools/check-reproducible.sh).
ARTEFACTS ?= source deb windows web
check-reproducible:
	tools/install-deps.sh release
	tools/check-reproducible.sh $(ARTEFACTS)

# dist/tamblo-VERSION/: every artefact of the release, its notes and SHA256SUMS.
release:
	tools/install-deps.sh release
	JOBS=$(JOBS) tools/release.sh dist

# The game in a web page: build-web/ holds the whole static site (index.html
# with the pictures inside, tamblo.js, tamblo.wasm, the manifest, its icons and
# the service worker), built for size: the whole program optimised at its link
# (-flto) drops what no path reaches. emcc's JavaScript optimiser finds
# Debian's acorn through NODE_PATH.
web:
	tools/install-deps.sh web
	$(WEB_CONFIGURE)
	$(EMCC_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target tamblo-web-site

# Serves build-web/ on this machine only.
WEB_PORT ?= 8000
run-web: web
	@echo "Tamblo: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB)

# The page in headless Chromium, against the native simulator and the Qt window.
test-web: web
	tools/install-deps.sh test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tamblo-sim qt-first-frame
	sh tests/web/run.sh $(WEB) $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(CROSS_BUILD) $(WEB) $(WEB_BUILD) $(WINDOWS_BUILD) \
		$(DEB_BUILD) build-repro build-release

# The game for Windows on the Win32 API, cross-built with mingw-w64:
# $(WINDOWS_BUILD)/tamblo.exe, one file. `make windows-installer` adds the
# NSIS installer and the portable zip; `make test-windows` runs it under Wine.
.PHONY: windows windows-installer test-windows
windows:
	tools/install-deps.sh windows
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target tamblo

windows-installer: windows
	cmake --build $(WINDOWS_BUILD) --target windows-installer

test-windows: windows-installer
	tools/install-deps.sh windows && tools/install-deps.sh test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tamblo tamblo-sim
	python3 tools/test-windows.py $(WINDOWS_BUILD) $(BUILD)
