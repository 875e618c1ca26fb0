#!/bin/sh
# ecg-score on a folder of channel files, named as README names it (run from the repository's top):
# `ecg-score tests/data/mitdb119` scores the folder's ECG11.dat and ECG21.dat against its reference.txt
# with the figures of --channels, and `ecg-score --rpeak tests/data/mitdb119` scores its first channel.
# Usage: ecg-score-folder.sh ECG_SCORE   (working folder: the repository)
score="$1"
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
folder=tests/data/mitdb119

by_folder=$("$score" "$folder" --require-qrs 99 --require-veb 99 2>&1) || fail "ecg-score $folder: $by_folder"
printf '%s\n' "$by_folder"
by_files=$("$score" --channels "$folder/ECG11.dat" "$folder/ECG21.dat" --reference "$folder/reference.txt" 2>&1) ||
  fail "ecg-score --channels: $by_files"
# The same figures but for the run time at the end of the line.
[ "${by_folder% seconds=*}" = "${by_files% seconds=*}" ] || fail "folder and --channels differ: $by_files"
printf '%s\n' "$by_folder" | grep -q "veb_se=99.55 veb_ppv=100.00" || fail "record 119's VEB figures changed"

rpeak=$("$score" --rpeak "$folder" 2>&1) || fail "ecg-score --rpeak $folder: $rpeak"
printf '%s\n' "$rpeak" | grep -q "^rpeak: qrs_se=" || fail "no R-peak score: $rpeak"

# A folder without channel files is reported, never an abort.
empty=$(mktemp -d) || exit 1
out=$("$score" "$empty" 2>&1)
status=$?
rmdir "$empty"
[ "$status" -eq 1 ] || fail "an empty folder ended with status $status: $out"
printf '%s\n' "$out" | grep -q "ecg-score: cannot read $empty/ECG11.dat" || fail "an empty folder: $out"
exit 0
