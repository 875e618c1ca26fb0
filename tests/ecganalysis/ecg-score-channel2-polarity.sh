#!/bin/sh
# ecg-score on two recorded channel pairs: record 100, whose channel 2 (V5) is upright, passes its QRS
# figures and warns on stderr that the VES detection expects channel 2 negative; record 119 (V1, the
# demo card's record) passes its QRS and VEB figures without that warning.
# Usage: ecg-score-channel2-polarity.sh ECG_SCORE DATA_FOLDER
score="$1"
data="$2"
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
warning="channel 2's QRS is upright"

err=$("$score" --channels "$data/mitdb100/ECG11.dat" "$data/mitdb100/ECG21.dat" \
      --reference "$data/mitdb100/reference.txt" --require-qrs 99 2>&1 >/dev/null) || fail "record 100: $err"
printf 'record 100: %s\n' "$err"
printf '%s\n' "$err" | grep -q "$warning" || fail "record 100 gave no warning of its upright channel 2"

err=$("$score" --channels "$data/mitdb119/ECG11.dat" "$data/mitdb119/ECG21.dat" \
      --reference "$data/mitdb119/reference.txt" --require-qrs 99 --require-veb 99 2>&1 >/dev/null) ||
  fail "record 119: $err"
printf '%s\n' "$err" | grep -q "$warning" && fail "record 119 warned: $err"
exit 0
