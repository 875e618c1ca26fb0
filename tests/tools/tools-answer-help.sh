#!/bin/sh
# Every tool built under the build's tools folder answers --help with its usage on standard output,
# nothing on standard error and status 0; a tool's usage names the options the README gives it
# (tools-answer-wrong-arguments.sh checks the answer to a command line a tool cannot run).
# The tool writes nothing: no file or folder named "--help" appears where it runs.
# Usage: tools-answer-help.sh BUILD_TOOLS_FOLDER [TOOL...]   (TOOL: a tool built elsewhere, fuzz-seeds)
tools="$1"
shift
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

# The words each tool's usage must hold (the options README's "Tools" names).
words_of() {
  case "$1" in
    ecg-score) echo "RECORD FOLDER --channels --channel --reference --rpeak --misses --beats --marks \
--write-channels --require-qrs --require-veb --pacemaker --fusion --weak-fusion --no-capture --spike-shape --pauses --sve" ;;
    demo-card) echo "RECORD OUTPUT hh:mm" ;;
    synthetic-study) echo "--hours --start --seed --bp-interval --quiet" ;;
    recorder-sim) echo "--model --records --ecg --start-reply --channels --bp-period --heart-rate --st-level --stream" ;;
    *) echo "" ;;
  esac
}

mkdir "$scratch/work"
found=0
for tool in $(find "$tools" -mindepth 2 -maxdepth 2 -type f -perm -u+x ! -name '*.so*' ! -path '*/CMakeFiles/*' | sort) "$@"; do
  name=$(basename "$tool")
  found=$((found + 1))
  (cd "$scratch/work" && "$tool" --help) >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ -z "$(ls -A "$scratch/work")" ] || fail "$name --help wrote $(ls -A "$scratch/work")"
  [ "$status" -eq 0 ] || fail "$name --help ended with status $status"
  [ -s "$scratch/err" ] && fail "$name --help wrote to standard error: $(cat "$scratch/err")"
  grep -qi "^usage: " "$scratch/out" || fail "$name --help printed no usage line: $(cat "$scratch/out")"
  for word in $(words_of "$name"); do
    grep -q -- "$word" "$scratch/out" || fail "$name's usage leaves out $word"
  done
  printf '%s --help: %s\n' "$name" "$(head -n 1 "$scratch/out")"
done
[ "$found" -ge 7 ] || fail "only $found tools found in $tools"

exit 0
