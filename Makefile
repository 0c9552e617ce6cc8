# Thin driver over CMake. `make run` starts zorbel on a copy of the demo setup,
# `make test` builds and runs every test, normal and sanitizer builds.
BUILD ?= build
SAN_BUILD ?= build-asan
PORTABLE_BUILD ?= build-portable
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test test-normal test-asan test-portable fuzz bench install package format clean

all: build

deps:
	@bash tools/ensure-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/run-demo.sh $(BUILD)

test: test-normal test-asan

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DZORBEL_SANITIZE=ON -DZORBEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The unit and scenario tests on the plain C++ path of every processor and C library
# choice (no SSE2, no builtins), the path a machine without them runs.
test-portable: deps
	cmake -S . -B $(PORTABLE_BUILD) -G Ninja -DZORBEL_PORTABLE=ON -DZORBEL_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	ctest --test-dir $(PORTABLE_BUILD) --output-on-failure -j $(JOBS) -R '^(unit|scenario)_'

fuzz: deps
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
