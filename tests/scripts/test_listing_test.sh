#!/usr/bin/env bash
# A test program whose listing of its cases fails once (a loaded machine, a
# program started while its libraries were being written) still has its cases
# run; one that cannot list them twice is a failed test that shows why.
# Usage: test_listing_test.sh SOURCE_DIR (the project's, for cmake/TvTargets.cmake)
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
# make test's whole run lists shards instead of cases.
unset TV_TEST_SHARDS

# A stand-in program of two failing cases, declared as the project declares its
# test programs, whose listing fails while STANDIN_FAILED_LISTINGS says so.
mkdir "$work/src"
cat >"$work/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(standin CXX)
find_package(GTest REQUIRED)
include(GoogleTest)
include([=[$source_dir/cmake/TvTargets.cmake]=])
enable_testing()
add_executable(standin standin.cpp)
target_link_libraries(standin PRIVATE GTest::gtest)
target_compile_definitions(standin PRIVATE LISTINGS="\${CMAKE_CURRENT_BINARY_DIR}/listings")
gtest_discover_tests(standin DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
tv_test_shards(standin "" "")
CMAKE
cat >"$work/src/standin.cpp" <<'CPP'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

TEST(Standin, One) { FAIL() << "case one ran"; }
TEST(Standin, Two) { FAIL() << "case two ran"; }

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") != 0)
            continue;
        // Listings so far, one line each.
        int done = 0;
        std::string line;
        for (std::ifstream in(LISTINGS); std::getline(in, line);)
            ++done;
        std::ofstream(LISTINGS, std::ios::app) << "listed\n";
        const char *failing = std::getenv("STANDIN_FAILED_LISTINGS");
        if (failing && done < std::atoi(failing)) {
            std::fprintf(stderr, "standin: error while loading shared libraries: libstandin.so\n");
            return 127;
        }
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
CPP
cmake -S "$work/src" -B "$work/build" >"$work/configure.out" 2>&1 || { cat "$work/configure.out" >&2; exit 1; }
cmake --build "$work/build" >"$work/build.out" 2>&1 || { cat "$work/build.out" >&2; exit 1; }

# The first listing fails: its two cases are run all the same.
rc=0
STANDIN_FAILED_LISTINGS=1 ctest --test-dir "$work/build" >"$work/once.out" 2>&1 || rc=$?
[ "$rc" != 0 ] || fail "failing cases passed: $(cat "$work/once.out")"
grep -q "Standin.One .*Failed" "$work/once.out" && grep -q "Standin.Two .*Failed" "$work/once.out" &&
  grep -q "0% tests passed, 2 tests failed out of 2" "$work/once.out" ||
  fail "the cases were not run after a failed listing: $(cat "$work/once.out")"

# Every listing fails: one failed test, saying what the loader said.
rm -f "$work/build/listings"
touch "$work/build/standin"
rc=0
STANDIN_FAILED_LISTINGS=1000 ctest --test-dir "$work/build" --output-on-failure >"$work/always.out" 2>&1 || rc=$?
[ "$rc" != 0 ] || fail "a program that never listed its cases passed: $(cat "$work/always.out")"
grep -q "standin/starts .*Failed" "$work/always.out" && grep -q "out of 1$" "$work/always.out" ||
  fail "no failed test stands for the program: $(cat "$work/always.out")"
grep -q "error while loading shared libraries: libstandin.so" "$work/always.out" ||
  fail "the loader's words are not shown: $(cat "$work/always.out")"

[ "$failures" = 0 ] && echo "test program listing: all cases passed"
exit "$failures"
