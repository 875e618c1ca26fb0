#!/bin/sh
# Times the whole `ecg-score --channels` process on a 24-hour two-channel record (the record-100
# channel files of the tests repeated 48 times, 11.09 million samples per channel) against the
# program of an earlier commit, side by side in one hyperfine run, and reports the peak memory of each,
# also per sample of the two channels. Both programs must give the same beat list and mark stream, in
# normal and pacemaker mode.
#
#   bench/ecg-24h.sh [--base REF] [--runs N] [--work DIR]
#
# REF is the commit to compare with (default: ecaebc1, the analysis before it ran on several threads;
# 9eb4ee1 is the one before it was first made faster). The current tree is built in
# build/release-bench, REF in DIR/base (Release, without tests). Needs cmake, ninja, git, hyperfine
# and /usr/bin/time.
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
base_ref=ecaebc1
runs=10
work=${TMPDIR:-/tmp}/ecg-24h
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base_ref=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    *) echo "usage: $0 [--base REF] [--runs N] [--work DIR]" >&2; exit 2 ;;
  esac
done
mkdir -p "$work"

build() {  # build SOURCE_DIR BUILD_DIR
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPH_BUILD_TESTS=OFF -DZEPH_BUILD_BENCH=ON >/dev/null
  nice cmake --build "$2" -j4 --target ecg-score >/dev/null
}

echo "building the current tree and $base_ref"
build "$repo" "$repo/build/release-bench"
rm -rf "$work/base-src"
mkdir -p "$work/base-src"
git -C "$repo" archive "$base_ref" | tar -x -C "$work/base-src"
build "$work/base-src" "$work/base"
new=$repo/build/release-bench/tools/ecg-score/ecg-score
old=$work/base/tools/ecg-score/ecg-score

# The 24-hour record: each channel file's 8-byte header, then its samples 48 times.
for channel in ECG11 ECG21; do
  source=$repo/tests/data/mitdb100/$channel.dat
  head -c 8 "$source" >"$work/$channel.dat"
  i=0
  while [ $i -lt 48 ]; do
    tail -c +9 "$source" >>"$work/$channel.dat"
    i=$((i + 1))
  done
done
record="--channels $work/ECG11.dat $work/ECG21.dat"
echo "record: $(wc -c <"$work/ECG11.dat") bytes per channel"

for mode in "" --pacemaker; do
  $old $record $mode --marks "$work/old.marks" --beats "$work/old.beats" >/dev/null
  $new $record $mode --marks "$work/new.marks" --beats "$work/new.beats" >/dev/null
  if ! cmp -s "$work/old.marks" "$work/new.marks" || ! cmp -s "$work/old.beats" "$work/new.beats"; then
    echo "the two programs disagree${mode:+ in $mode mode}" >&2
    exit 1
  fi
done
echo "beat lists and mark streams identical, normal and pacemaker mode"

hyperfine -N --warmup 1 --runs "$runs" --export-markdown "$work/times.md" \
  -n "before ($base_ref)" "$old $record" -n "now" "$new $record"
cat "$work/times.md"

samples=$(($(wc -c <"$work/ECG11.dat") * 2))
for side in old new; do
  eval program=\$$side
  peak=$(/usr/bin/time -f %M $program $record 2>&1 >/dev/null | tail -1)
  echo "peak memory $side: $peak kB, $(awk "BEGIN { printf \"%.2f\", $peak * 1024 / $samples }") bytes per channel sample"
done
