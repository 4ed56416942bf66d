# Veltrano: `make run` builds and starts the program, `make test` builds and runs
# the tests. Both install any missing Debian packages first.

BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-asan test-tsan smoke bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/veltrano

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_SANITIZE=address,undefined
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_SANITIZE=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_platform test_rendering test_app test_widgets test_settings
	TSAN_OPTIONS=halt_on_error=1:suppressions=$(CURDIR)/tests/support/tsan.supp ctest --test-dir $(TSAN_BUILD) -j $(JOBS) --output-on-failure -R '^(Kernel|ThreadHolder|TraceLink|CopyData|Sync|Clock)'
	TSAN_OPTIONS=halt_on_error=1:suppressions=$(CURDIR)/tests/support/tsan.supp ctest --test-dir $(TSAN_BUILD) -j $(JOBS) --output-on-failure -L '^(app|widgets|settings)$$'

# The desktop smoke tests under Xvfb, driven with xdotool: the window layer's
# test program, then the program itself.
smoke: build
	tests/desktop/run-smoke.sh $(BUILD)/desktop_smoke
	tests/desktop/run-program-smoke.sh $(BUILD)

bench: build
	./$(BUILD)/veltrano_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
