# Talvenor Viewer: make run | make test | make package | make bench | make fuzz | make tsan | make format
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-main test-asan package bench fuzz tsan format clean

all: build

deps:
	bash scripts/install-deps.sh

# A configured folder is configured once: ninja runs cmake again by itself when
# a CMakeLists or a globbed folder changes. CMAKE_FLAGS= always configures.
configure:
	@if [ -n "$(CMAKE_FLAGS)" ] || [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# On a display the viewer opens there (options through ARGS=); without one it
# runs under xvfb-run and writes $(BUILD)/run-screenshot.png. Only the program
# and what it needs are built; on a built tree the checks take well under 2 s.
run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target talvenor-viewer
	bash scripts/run-viewer.sh $(BUILD) $(ARGS)

# The script checks the packages itself, as its first timed phase.
test:
	bash scripts/run-tests.sh

# The Debian package $(BUILD)/talvenor-viewer_4.4.1-1_amd64.deb of the program (cmake/TvPackaging.cmake).
package: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target talvenor-viewer
	cd $(BUILD) && cpack -G DEB

bench: deps build
	bash scripts/run-benchmarks.sh $(BUILD)

fuzz: deps
	bash scripts/run-fuzz.sh

# The same options as cmake/TvCompiler.cmake gives each test; here they also reach ctest's own runs of the test
# programs (the listing of their tests). Quoted, the sanitizer takes the path whole where the tree's folder has a
# blank; single quotes, as the recipe puts the whole value in double quotes.
TSAN_RUN_OPTIONS = ignore_noninstrumented_modules=1:suppressions='$(CURDIR)/tests/tsan.supp'

# gcc: clang 14's thread sanitizer runtime stops with a CHECK failure after
# Qt's process start (clone), which many tests use to run ffmpeg and mysql.
tsan: deps
	CC=gcc CXX=g++ cmake -S . -B build-tsan -G Ninja -DTV_TSAN=ON -DTV_GUI=OFF -DTV_GUI_THREADED=ON -DTV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS="$(TSAN_RUN_OPTIONS)" ctest --output-on-failure -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-tsan build-fuzz
