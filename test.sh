#!/usr/bin/env bash
# Installs the dependencies, checks the subsystem boundaries, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer (the benchmarks of bench/ included, so that they keep compiling; they are
# built, never run) and runs every test headless, then runs the recorder link core and the analysis
# engine's threaded runs under ThreadSanitizer. Exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/check-boundaries.sh"
"$here/scripts/check-boundaries-test.sh"
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPH_SANITIZE=ON -DZEPH_BUILD_BENCH=ON
jobs="${ZEPH_JOBS:-$(nproc)}"
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 300 "$@"

# The recorder link core and its receive-thread tests, and the analysis engine's runs on worker threads,
# once more under ThreadSanitizer, in a second, small build directory (only those test programs and
# what they link are built).
tsan="$here/build/tsan"
cmake -S "$here" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEPH_SANITIZE_THREAD=ON -DZEPH_BUILD_BENCH=OFF
cmake --build "$tsan" -j "$jobs" --target zeph_core_tests_recorder zeph_core_tests_ecganalysis_engine
export ZEPH_TEST_DATA="$here/tests/data" TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$tsan/tests/recorder/zeph_core_tests_recorder"
"$tsan/tests/ecganalysis/zeph_core_tests_ecganalysis_engine" --gtest_filter='AnalysisDigest.*:FilteringsAhead.*:VesCandidateScoring.*'
