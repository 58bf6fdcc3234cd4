# Lyrafen: build, run and test. Every target installs what it needs on Debian 12.
BUILD ?= build
DIST  := dist/Lyrafen
VERSION := $(shell grep -o 'Lyrafen VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
CMAKE_GEN := -G Ninja

.PHONY: all deps build run test package bench soak native fuzz fuzz-long clean
all: build

deps:
	@tools/install-deps.sh

# Configure every time: it is quick, and it picks up folders added since the last run.
.PHONY: $(BUILD)/win/build.ninja $(BUILD)/native/build.ninja $(BUILD)/fuzz/build.ninja \
        $(BUILD)/release/build.ninja
$(BUILD)/win/build.ninja: | deps
	cmake -S . -B $(BUILD)/win $(CMAKE_GEN) --log-level=WARNING -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release

$(BUILD)/native/build.ninja: | deps
	cmake -S . -B $(BUILD)/native $(CMAKE_GEN) --log-level=WARNING -DCMAKE_BUILD_TYPE=Debug -DLYRAFEN_SANITIZE=ON

# Optimised native build without sanitizers: the native benchmarks run from here.
$(BUILD)/release/build.ninja: | deps
	cmake -S . -B $(BUILD)/release $(CMAKE_GEN) --log-level=WARNING -DCMAKE_BUILD_TYPE=Release

$(BUILD)/fuzz/build.ninja: | deps
	cmake -S . -B $(BUILD)/fuzz $(CMAKE_GEN) --log-level=WARNING -DCMAKE_BUILD_TYPE=Debug -DLYRAFEN_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

# The portable folder a Windows user copies and runs.
build: deps $(BUILD)/win/build.ninja
	cmake --build $(BUILD)/win
	@# Installed over the old folder, not into a fresh one: the settings and the playlist
	@# that a run left there are the user's and must survive a rebuild.
	cmake --install $(BUILD)/win --prefix $(DIST) > /dev/null
	@echo "built $(DIST)"

native: deps $(BUILD)/native/build.ninja
	cmake --build $(BUILD)/native

fuzz: deps $(BUILD)/fuzz/build.ninja
	cmake --build $(BUILD)/fuzz

# Every fuzz target for FUZZ_SECONDS each (default 10 minutes), one per core at a time, then
# a table of executions, new coverage and findings (kept in $(BUILD)/fuzz/findings).
FUZZ_SECONDS ?= 600
fuzz-long: fuzz
	nice tools/fuzz-long.py $(BUILD)/fuzz $(FUZZ_SECONDS)

run: build
	tools/run-player.sh $(DIST) "$(FILE)"

test: build native fuzz
	tools/run-tests.sh $(BUILD)

# Zipped from a fresh install, so settings and a playlist left in dist/Lyrafen by runs of
# the player never ship.
package: build
	rm -rf dist/package dist/Lyrafen-$(VERSION)-win64.zip
	cmake --install $(BUILD)/win --prefix dist/package/Lyrafen > /dev/null
	cd dist/package && zip -qr ../Lyrafen-$(VERSION)-win64.zip Lyrafen
	rm -rf dist/package
	@echo "packaged dist/Lyrafen-$(VERSION)-win64.zip"

# Runs every benchmark and writes bench/REPORT.md with the figures of this machine.
bench: build $(BUILD)/release/build.ninja
	cmake --build $(BUILD)/release
	tools/run-bench.sh $(BUILD) bench/REPORT.md

# An hour of playback through the real player (LYRAFEN_SOAK_SECONDS to change it).
soak: build
	LYRAFEN_BINARY_DIR=$(CURDIR)/$(BUILD)/win LYRAFEN_RUN_TIMEOUT=$$(( $${LYRAFEN_SOAK_SECONDS:-3600} + 300 )) \
	  tools/with-wine.sh $(BUILD) tools/wine-run.sh $(BUILD)/win/tests/soak_player.exe

clean:
	rm -rf $(BUILD) dist
