#!/bin/sh
# recorder-sim --stream plays a recorder left running: whoever opens its device receives its live
# frames (13 bytes, an ECG recorder's ending AA 55 FF) without sending a command.
# Usage: recorder-sim-streams.sh RECORDER_SIM
sim="$1"
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
scratch=$(mktemp -d) || exit 1
"$sim" --stream >"$scratch/out" 2>"$scratch/err" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

# The device is the first line the simulator prints.
tries=0
while [ ! -s "$scratch/out" ] && [ "$tries" -lt 600 ] && kill -0 "$pid" 2>/dev/null; do
  sleep 0.1
  tries=$((tries + 1))
done
device=$(head -n 1 "$scratch/out")
[ -c "$device" ] || fail "recorder-sim --stream printed no device: $(cat "$scratch/out" "$scratch/err")"

# Five frames' worth of bytes, read without a word to the recorder (the bound only ends a hang).
timeout 60 head -c 65 <"$device" >"$scratch/bytes"
[ "$(wc -c <"$scratch/bytes")" -eq 65 ] || fail "recorder-sim --stream sent $(wc -c <"$scratch/bytes") bytes unasked, not 65"
od -An -v -tx1 "$scratch/bytes" | tr -d '\n' >"$scratch/hex"
grep -q "aa 55 ff" "$scratch/hex" || fail "no frame trailer AA 55 FF among the bytes: $(cat "$scratch/hex")"
printf 'recorder-sim --stream: %s\n' "$(cat "$scratch/hex")"
exit 0
