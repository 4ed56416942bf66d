# Veltrano: `make run` builds and starts the program, `make test` builds and runs
# the tests. Both install any missing Debian packages first. CMAKE_FLAGS go to
# the first configure of the build directory and to every sanitizer configure
# (CI passes -DVELTRANO_WERROR=ON, which makes warnings errors).

BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 600
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-asan test-tsan smoke bench fuzz soak clean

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
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_SANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_SANITIZE=thread $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_platform test_rendering test_app test_widgets test_settings
	TSAN_OPTIONS=halt_on_error=1:suppressions=$(CURDIR)/tests/support/tsan.supp ctest --test-dir $(TSAN_BUILD) -j $(JOBS) --output-on-failure -R '^(Kernel|ThreadHolder|TraceLink|CopyData|Sync|Clock)'
	TSAN_OPTIONS=halt_on_error=1:suppressions=$(CURDIR)/tests/support/tsan.supp ctest --test-dir $(TSAN_BUILD) -j $(JOBS) --output-on-failure -L '^(app|widgets|settings)$$'

# The desktop smoke tests under Xvfb, driven with xdotool: the window layer's
# test program, then the program itself.
smoke: build
	tests/desktop/run-smoke.sh $(BUILD)/desktop_smoke
	tests/desktop/run-program-smoke.sh $(BUILD)

# The libFuzzer targets of fuzz/, built with clang (installed on demand) under
# AddressSanitizer and UndefinedBehaviorSanitizer, each run for FUZZ_SECONDS.
# The ordinary build never needs clang: `make test` replays the committed
# corpora through the same checks.
fuzz: deps
	@scripts/install-fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVELTRANO_SANITIZE=address,undefined -DVELTRANO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target archive_fuzzer image_fuzzer text_fuzzer
	scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The program on the memory-only backend driven through a user's round (page
# switches, palette adds and cancels, undo and redo, preview with pause and
# resume) for SOAK_SECONDS; prints memory, descriptors and threads each minute
# and fails when the resident memory keeps growing.
soak: build
	./$(BUILD)/soak $(SOAK_SECONDS)

bench: build
	./$(BUILD)/veltrano_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
