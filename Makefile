# On a fresh Debian 12 machine (each installs what is missing first):
#   make run    builds and starts the game
#   make check  builds and runs the test suite in PRESET (release unless given)
#   make test   everything CI runs: check, the whole suite again under the sanitizers
#               (soak included), and every fuzz target for FUZZ_SHORT_SECONDS
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)

# Seconds each fuzz target runs in `make fuzz`, and in the short run of `make test`.
FUZZ_SECONDS ?= 600
FUZZ_SHORT_SECONDS ?= 60

.PHONY: all setup configure build run check test bench fuzz clean levels-check levels videos

all: build

setup:
	@bash scripts/setup

# A build folder made with another compiler (the asan tree was g++ before) has its cache reset
# by the first run, which then fails: the second configures it afresh and shows any real error.
configure: setup
	@cmake --preset $(PRESET) >/dev/null 2>&1 || cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@$(BUILD_DIR)/app/brickvolley

check: build
	@ctest --preset $(PRESET) -j $(JOBS)

# The fixed set CI runs, whatever PRESET says.
test:
	@$(MAKE) --no-print-directory check PRESET=release
	@$(MAKE) --no-print-directory check PRESET=asan
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_SHORT_SECONDS)

bench: build
	@bash scripts/bench $(BUILD_DIR)

# Every fuzz target of fuzz/ for FUZZ_SECONDS, `nproc` at a time, built in the sanitized clang
# tree the asan suite runs in (build/asan): its libraries are compiled once for both.
fuzz:
	@$(MAKE) --no-print-directory configure PRESET=asan
	@cmake --build --preset fuzz -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz -j $(JOBS)

clean:
	@rm -rf build

# Plays every shipped level with the level bot; fails when one is lost or a volley never ends.
levels-check: build
	@$(BUILD_DIR)/tools/levelbot --assets assets --jobs $(JOBS)

# Draws the levels again from tools/levelgen/curve.txt, and again for each level the bot loses,
# keeping the bot's results (star thresholds, redraws) in tools/levelgen/results.csv.
levels: build
	@bash scripts/levels-tune $(BUILD_DIR)

# Records the props' tutorial clips through the game in a window on a private X display and
# writes them into assets/video/ (commit them).
videos: build
	@xvfb-run -a -s "-screen 0 720x1280x24" $(BUILD_DIR)/tools/videogen --assets assets --out assets/video
