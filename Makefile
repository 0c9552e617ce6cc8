# Thin driver over CMake. `make run` builds the two programs alone and starts zorbel on a copy
# of the demo setup, `make test` builds and runs every test, normal and sanitizer builds.
BUILD ?= build
SAN_BUILD ?= build-asan
PORTABLE_BUILD ?= build-portable
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# A test that was not run is counted as skipped; a build without tests is an error here.
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS)

.PHONY: all deps deps-run build programs run test test-normal test-asan test-portable fuzz bench install package format clean

all: build

deps:
	@bash tools/ensure-deps.sh test

deps-run:
	@bash tools/ensure-deps.sh run

# Tests and benchmarks are switched on here, whatever an earlier `make run` left in the cache.
build: deps
	cmake -S . -B $(BUILD) -G Ninja -DZORBEL_TESTS=ON -DZORBEL_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# zorbel, exminst and the help file, without GoogleTest, the tests or the package.
programs: deps-run
	cmake -S . -B $(BUILD) -G Ninja -DZORBEL_TESTS=OFF -DZORBEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zorbel exminst help_file

run: programs
	@bash tools/run-demo.sh $(BUILD)

test: test-normal test-asan

test-normal: build
	$(CTEST) --test-dir $(BUILD)

test-asan: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DZORBEL_SANITIZE=ON -DZORBEL_TESTS=ON -DZORBEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(SAN_BUILD)

# The unit and scenario tests on the plain C++ path of every processor, compiler and C
# library choice of platform/portable.h (no SSE2, no builtins), the path a machine without
# them runs.
test-portable: deps
	cmake -S . -B $(PORTABLE_BUILD) -G Ninja -DZORBEL_PORTABLE=ON -DZORBEL_TESTS=ON -DZORBEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(PORTABLE_BUILD) -R '^(unit|scenario)_'

fuzz:
	@bash tools/ensure-deps.sh fuzz
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DZORBEL_FUZZ=ON -DZORBEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	bash tools/run-fuzzers.sh build-fuzz $${FUZZ_SECONDS:-20}

bench: build
	bash tools/run-benchmarks.sh $(BUILD)

# DESTDIR, when set, stages the installation below it (for packaging).
install: build
	cmake --install $(BUILD) --prefix $${PREFIX:-/usr/local}

# The Debian package zorbel_<version>_<arch>.deb, in $(BUILD).
package: build
	cmake --build $(BUILD) --target package

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(PORTABLE_BUILD) build-fuzz
