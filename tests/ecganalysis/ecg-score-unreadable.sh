#!/bin/sh
# ecg-score given a folder as a channel file: a clear message and exit status 1, never an abort.
# Usage: ecg-score-unreadable.sh ECG_SCORE FOLDER
out=$("$1" --channels "$2" "$2" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 1 ] && printf '%s\n' "$out" | grep -q "ecg-score: cannot read $2"
