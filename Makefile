# Two commands do everything: `make run` and `make test`.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX     ?= $(HOME)/.local/share/pellory
APPS       ?= $(HOME)/.local/share/applications
HEADLESS   = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# What system libraries keep for the life of a process is not reported.
LSAN       = LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp:print_suppressions=0

# Warnings fail the build under `make test` (and so in CI); elsewhere they
# are shown only. A tree once built for the tests keeps failing on them.
WERROR     ?= OFF
test test-main test-fuzz test-asan: WERROR = ON

.PHONY: all setup configure configure-fuzz configure-asan build run editor install package test test-main test-fuzz bench fuzz test-asan clean

all: build

# The Debian packages the build needs, installed when missing. Runs first
# for these goals; a plain `make` or `make build` leaves the system alone.
SETUP_GOALS = setup run editor test test-main test-fuzz test-asan fuzz
NEED_SETUP  = $(if $(filter $(SETUP_GOALS),$(MAKECMDGOALS)),setup)

setup:
	@./scripts/setup.sh

# Configures build tree $(1) (environment $(2), cmake arguments $(3)) when it
# has not been, and turns failing on warnings on when WERROR is ON.
define configure_tree
	@command -v cmake >/dev/null || { echo "cmake is not installed: run 'make setup' first" >&2; exit 1; }
	@[ -f $(1)/build.ninja ] || $(2) cmake -S . -B $(1) -G Ninja $(3) -DPEL_WERROR=$(WERROR)
	@[ "$(WERROR)" != ON ] || grep -qx 'PEL_WERROR:BOOL=ON' $(1)/CMakeCache.txt || cmake -S . -B $(1) -DPEL_WERROR=ON
endef

configure: | $(NEED_SETUP)
	$(call configure_tree,$(BUILD),,-DCMAKE_BUILD_TYPE=RelWithDebInfo)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/pellory

editor: build
	$(BUILD)/bin/fieldsmith

# The program folder for one user, and both programs in the desktop's menus.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"
	mkdir -p "$(APPS)"
	cp "$(PREFIX)/pellory.desktop" "$(PREFIX)/fieldsmith.desktop" "$(APPS)/"

# The Debian package, build/pellory_VERSION_ARCH.deb.
package: build
	cd $(BUILD) && cpack -G DEB

test: test-main test-fuzz

test-main: build
	cd $(BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS) -LE fuzz

# The fuzz targets need clang's libFuzzer; they get a build of their own.
configure-fuzz: | $(NEED_SETUP)
	$(call configure_tree,$(FUZZ_BUILD),CC=clang CXX=clang++,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEL_FUZZ=ON)

test-fuzz: configure-fuzz
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	cd $(FUZZ_BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS) -L fuzz

fuzz: configure-fuzz
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	$(HEADLESS) ./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bin/pellory_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

configure-asan: | $(NEED_SETUP)
	$(call configure_tree,$(ASAN_BUILD),,-DCMAKE_BUILD_TYPE=Debug -DPEL_SANITIZE=ON)

# Every test but the fuzzers and the package's (a package of sanitized
# programs is none anyone installs).
test-asan: configure-asan
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(HEADLESS) $(LSAN) ctest --output-on-failure -j $(JOBS) -LE "fuzz|package"

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
