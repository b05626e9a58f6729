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

.PHONY: all setup configure build run editor install package test test-main test-fuzz bench fuzz test-asan clean

all: build

setup:
	@./scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD)/build.ninja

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
$(FUZZ_BUILD)/build.ninja: | setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEL_FUZZ=ON

test-fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	cd $(FUZZ_BUILD) && $(HEADLESS) ctest --output-on-failure -j $(JOBS) -L fuzz

fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	$(HEADLESS) ./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	$(BUILD)/bin/pellory_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPEL_SANITIZE=ON

# Every test but the fuzzers and the package's (a package of sanitized
# programs is none anyone installs).
test-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(HEADLESS) $(LSAN) ctest --output-on-failure -j $(JOBS) -LE "fuzz|package"

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(ASAN_BUILD)
