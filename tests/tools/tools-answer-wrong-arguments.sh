#!/bin/sh
# Every tool built under the build's tools folder answers a command line it cannot run alike: the
# problem first, then its usage, both on standard error, nothing on standard output, status 2. A file a
# tool cannot read or write is named with the reason, status 1.
# Usage: tools-answer-wrong-arguments.sh BUILD_TOOLS_FOLDER [TOOL...]   (TOOL: a tool built elsewhere,
# fuzz-seeds)
tools="$1"
shift
others="$*"
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

# run TOOL ARGUMENT...: the tool's standard output, standard error and status. A tool that took the
# command line would go on working (recorder-sim answers until stopped): the timeout ends it.
run() {
  program=$(find "$tools" -mindepth 2 -maxdepth 2 -type f -name "$1" | head -n 1)
  for other in $others; do [ "$(basename "$other")" = "$1" ] && program=$other; done
  [ -n "$program" ] || fail "no $1 in $tools"
  shift
  timeout 120 "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
  status=$?
}

# answers STATUS TEXT TOOL ARGUMENT...: the tool ends with STATUS and says "TOOL: TEXT" on standard
# error. A command line it cannot run (status 2) is told first, then the usage, and nothing goes to
# standard output.
answers() {
  expected=$1
  text=$2
  shift 2
  line="$*"
  run "$@"
  [ "$status" -eq "$expected" ] || fail "'$line' ended with status $status: $(cat "$scratch/err")"
  grep -qF -- "$1: $text" "$scratch/err" || fail "'$line' did not say '$text': $(cat "$scratch/err")"
  [ "$expected" -eq 2 ] || return 0
  [ -s "$scratch/out" ] && fail "'$line' wrote to standard output: $(cat "$scratch/out")"
  head -n 1 "$scratch/err" | grep -qF -- "$1: $text" || fail "'$line' did not tell the problem first: $(cat "$scratch/err")"
  grep -qi "^usage: $1 " "$scratch/err" || fail "'$line' gave no usage on standard error: $(cat "$scratch/err")"
}
refused() { answers 2 "$@"; }
failed() { answers 1 "$@"; }

# An unknown option, to every tool: refused, and nothing named after it is made where the tool runs.
mkdir "$scratch/work"
found=0
for tool in $(find "$tools" -mindepth 2 -maxdepth 2 -type f -perm -u+x ! -name '*.so*' ! -path '*/CMakeFiles/*' | sort) "$@"; do
  found=$((found + 1))
  (cd "$scratch/work" && refused "unknown option --bogus" "$(basename "$tool")" --bogus) || exit 1
  [ -z "$(ls -A "$scratch/work")" ] || fail "$(basename "$tool") --bogus wrote $(ls -A "$scratch/work")"
done
[ "$found" -ge 7 ] || fail "only $found tools found in $tools"

# A short MIT-BIH record: 65 s (one card block) of two leads at 360 samples a second, no beats.
head -c 70200 /dev/zero >"$scratch/r.dat"
printf 'r 2 360 23400\nr.dat 212 200 11 1024 0 0 0 I\nr.dat 212 200 11 1024 0 0 0 II\n' >"$scratch/r.hea"
printf '\000\000' >"$scratch/r.atr"
: >"$scratch/a-file"

# Values a tool cannot take, arguments it does not take, and arguments left out.
refused "--model must be 0, 1, 5 or 7, not '9'" recorder-sim --model 9
refused "--records must be a whole number from 0 to 5" recorder-sim --records 6
refused "--heart-rate must be a number from 20 to 300" recorder-sim --heart-rate fast
refused "--start-reply must be U, N or F" recorder-sim --start-reply X
refused "--channels takes one to six capital letters" recorder-sim --channels ECBAWPE
refused "--model needs a value" recorder-sim --model
refused "unexpected argument stray" recorder-sim stray
refused "--stream takes no value after '='" recorder-sim --stream=yes
refused "--stream needs a model with live frames: 0, 5 or 7" recorder-sim --model 1 --stream
refused "an argument is missing" synthetic-study
refused "--hours must be a number from 0.25 to 48, not 'x'" synthetic-study --hours x "$scratch/study"
refused "the hour of --start must be" synthetic-study --start 25:00 "$scratch/study"
refused "--bp-interval must be a whole number from 1 to 1440" synthetic-study --bp-interval 0 "$scratch/study"
refused "unexpected argument" synthetic-study "$scratch/study" "$scratch/other"
refused "unknown option --write-channels" demo-card --write-channels X
refused "the minute of the start time must be" demo-card "$scratch/r" "$scratch/ECG1.DAT" 9:75
refused "an argument is missing" demo-card
refused "--write-channels needs a value" ecg-score "$scratch/r" --write-channels
refused "--sve must be a whole number from 1 to 100" ecg-score "$scratch/r" --sve many
refused "--channels needs a value" ecg-score --channels "$scratch/r.dat"
refused "give either a record, a folder or --channels" ecg-score
refused "--fusion needs the reference beats" ecg-score --channels "$scratch/a-file" "$scratch/a-file" --fusion
refused "--no-capture needs the reference beats" ecg-score --channels "$scratch/a-file" "$scratch/a-file" --no-capture 20
refused "--no-capture must be a whole number from 1 to 255" ecg-score "$scratch/r" --no-capture 0
refused "give one of --fusion, --weak-fusion, --no-capture and --pauses" ecg-score "$scratch/r" --fusion --weak-fusion 1
refused "give one of --fusion, --weak-fusion, --no-capture and --pauses" ecg-score "$scratch/r" --no-capture 20 --pauses flat
refused "--spike-shape needs --no-capture" ecg-score "$scratch/r" --spike-shape two
refused "--spike-shape must be one, overshoot, after-potential, two, negative, two-negative or three, not 'wide'" ecg-score "$scratch/r" --no-capture 20 --spike-shape wide
refused "--pauses p-waves needs its level in mV" ecg-score "$scratch/r" --pauses p-waves
refused "--require-qrs must be a number from 0 to 100" ecg-score --rpeak "$scratch/r" --require-qrs x
refused "SECTORS must be a whole number from 1 to 65535" serial-download-time 0
refused "MODEL must be 0, 1, 5 or 7, not '9'" recorder-stream-check 1 128 9
refused "too few arguments" make-program-files "$scratch"

# A file that cannot be read or written: its name and the reason.
failed "cannot write $scratch/missing/ECG11.dat: no such file or folder" ecg-score "$scratch/r" --write-channels "$scratch/missing"
failed "cannot read $scratch/none.hea: no such file or folder" ecg-score "$scratch/none"
failed "cannot write $scratch/missing/ECG1.DAT: no such file or folder" demo-card "$scratch/r" "$scratch/missing/ECG1.DAT"
failed "cannot create $scratch/a-file/study: a part of the path is not a folder" synthetic-study "$scratch/a-file/study"
failed "cannot read $scratch/none.bin: no such file or folder" recorder-sim --ecg "$scratch/none.bin"
run make-program-files "$scratch/no-source" "$scratch/a-file/target"
[ "$status" -eq 1 ] || fail "make-program-files into a file ended with status $status"
grep -qF "cannot create $scratch/a-file/target: a part of the path is not a folder" "$scratch/err" ||
  fail "make-program-files did not say why the target cannot be made: $(cat "$scratch/err")"
exit 0
