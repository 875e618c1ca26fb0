#!/usr/bin/env bash
# Fuzzes one reader of an outside file with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: builds the clang fuzz build in build/fuzz (installing clang and its
# libFuzzer runtime when they are missing), runs the target on a working copy of its seed corpus in
# build/fuzz-work/<target>/corpus, and keeps every input that made it fail in
# build/fuzz-work/<target>/crashes. One process, one job: run at most a couple at once.
#
#   scripts/fuzz.sh TARGET MINUTES [libFuzzer options...]    e.g. scripts/fuzz.sh bp_file 10
#   scripts/fuzz.sh --list                                  the targets
#
# Exits with libFuzzer's status: 0 when the time ran out without a failure.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
corpora="$here/tests/fuzz/corpus"

targets() { find "$corpora" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort; }

usage() {
  echo "usage: scripts/fuzz.sh TARGET MINUTES [libFuzzer options...]" >&2
  echo "targets: $(targets | tr '\n' ' ')" >&2
  exit 2
}

if [ "${1:-}" = "--list" ]; then
  targets
  exit 0
fi
[ $# -ge 2 ] || usage
target="$1"
minutes="$2"
shift 2
[ -d "$corpora/$target" ] || { echo "unknown target: $target" >&2; usage; }
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || { echo "MINUTES must be a whole number above 0" >&2; usage; }

# The fuzz build needs clang with its libFuzzer runtime, which the normal build does not.
fuzzer_runtime() {
  command -v clang++ >/dev/null || return 1
  [ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-$(uname -m).a" ]
}
if ! fuzzer_runtime; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "clang and libclang-rt-14-dev are needed; install them as root" >&2; exit 1; }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends clang libclang-rt-14-dev
  fuzzer_runtime || { echo "clang's libFuzzer runtime is still missing" >&2; exit 1; }
fi
"$here/scripts/install-deps.sh"

build="$here/build/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZEPH_FUZZ=ON -DZEPH_SANITIZE=ON -DZEPH_BUILD_TESTS=OFF -DZEPH_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ZEPH_JOBS:-$(nproc)}" --target "fuzz_$target"

# The working corpus grows from run to run; the committed seeds are added to it each time.
work="$here/build/fuzz-work/$target"
mkdir -p "$work/corpus" "$work/crashes" "$work/runtime"
cp -n "$corpora/$target"/* "$work/corpus/"
chmod 700 "$work/runtime"

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
# A smaller quarantine than the default 256 MB lets freed pages be used again: the drawing targets run
# half as fast again, and a use after free within an input is still found.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:quarantine_size_mb=16"
export LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan-suppressions.txt"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
set +e
started=$SECONDS
"$build/tests/fuzz/fuzz_$target" -max_total_time=$((minutes * 60)) -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/crashes/" "$@" "$work/corpus" 2>&1 | tee "$work/fuzz.log"
status=${PIPESTATUS[0]}
elapsed=$((SECONDS - started))
set -e

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -1)
echo "fuzz_$target: ${executions:-?} executions in $((elapsed / 60)) min $((elapsed % 60)) s, corpus $(find "$work/corpus" -type f | wc -l) inputs"
if [ -n "$(ls -A "$work/crashes")" ]; then
  echo "failing inputs in $work/crashes:"
  ls -l "$work/crashes"
fi
exit "$status"
