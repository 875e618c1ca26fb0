#!/bin/sh
# synthetic-study writes a study whole or not at all. On a disk that fills up (here a file size limit
# that AFL1.dat fits under and the ECG file does not) it ends with status 1 and names the file it could
# not write, and leaves neither a study folder nor the folder it wrote into; a folder that held an
# earlier study keeps it as it was. A folder standing under one of the study's names (SAT1.dat) ends it
# with status 1 too, naming that file, before any file of the earlier study is replaced; so does a
# SAT1.dat that cannot be renamed (immutable, where the file system and the user allow making it so;
# WriteStudyTest injects such failures everywhere). With room, it writes every file, into a new folder
# or over an earlier study.
# Usage: synthetic-study-whole-or-nothing.sh SYNTHETIC_STUDY
tool="$1"
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
scratch=$(mktemp -d) || exit 1
trap 'chattr -i "$scratch/disk/blocked/SAT1.dat" 2>/dev/null; rm -rf "$scratch"' EXIT
# A write past the size limit fails with "file too large" instead of ending the tool.
trap '' XFSZ

files="AFL1.dat BRT1.dat SAT1.dat ECG11.dat BPR1.dat truth.txt"
# The files of a folder with their checksums, one a line (a folder in it by its name and a slash).
listing() {
  (cd "$1" && ls -A | while read -r name; do
    if [ -d "$name" ]; then echo "$name/"; else printf '%s %s\n' "$name" "$(cksum <"$name")"; fi
  done)
}
# Nothing of a study beside FOLDER: no folder that the study was written into first.
no_leftover() { [ -z "$(ls -A "$scratch/disk" | grep -v -x -e study -e earlier)" ] || fail "left over: $(ls -A "$scratch/disk")"; }

mkdir -p "$scratch/disk"
"$tool" --quiet --hours 0.25 "$scratch/disk/earlier" >/dev/null || fail "the earlier study could not be written"
afl=$(wc -c <"$scratch/disk/earlier/AFL1.dat")
ecg=$(wc -c <"$scratch/disk/earlier/ECG11.dat")
[ "$ecg" -gt "$afl" ] || fail "the ECG file ($ecg bytes) is not longer than AFL1.dat ($afl bytes)"
before=$(listing "$scratch/disk/earlier")

# full TARGET: the tool run on a disk that AFL1.dat fits on and the ECG file does not.
full() {
  prlimit --fsize="$afl" "$tool" --hours 0.25 --seed 2 "$1" >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ "$status" -eq 1 ] || fail "on a full disk, writing $1 ended with status $status"
  grep -qF "synthetic-study: cannot write $1/ECG11.dat: " "$scratch/err" || fail "no reason given: $(cat "$scratch/err")"
}

full "$scratch/disk/study"
[ -e "$scratch/disk/study" ] && fail "a partial study was left: $(ls -A "$scratch/disk/study")"
no_leftover

full "$scratch/disk/earlier"
[ "$(listing "$scratch/disk/earlier")" = "$before" ] || fail "the earlier study was changed"
no_leftover

# SAT1.dat is a folder: AFL1.dat and BRT1.dat, which come before it, are not replaced either.
mkdir "$scratch/disk/blocked" && cp "$scratch/disk/earlier/"* "$scratch/disk/blocked/" || exit 1
rm "$scratch/disk/blocked/SAT1.dat" && mkdir "$scratch/disk/blocked/SAT1.dat" || exit 1
blocked=$(listing "$scratch/disk/blocked")
"$tool" --hours 0.25 --seed 2 "$scratch/disk/blocked" >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "over a folder named SAT1.dat, the tool ended with status $status"
grep -qF "synthetic-study: cannot write $scratch/disk/blocked/SAT1.dat: it is a folder" "$scratch/err" ||
  fail "no reason given: $(cat "$scratch/err")"
[ "$(listing "$scratch/disk/blocked")" = "$blocked" ] || fail "the earlier study was changed: part of it replaced"
[ -z "$(ls -A "$scratch/disk" | grep -v -x -e study -e earlier -e blocked)" ] || fail "left over: $(ls -A "$scratch/disk")"
rm -r "$scratch/disk/blocked"

# SAT1.dat cannot be renamed: AFL1.dat and BRT1.dat, moved aside before it, are put back.
cp -r "$scratch/disk/earlier" "$scratch/disk/blocked" || exit 1
if chattr +i "$scratch/disk/blocked/SAT1.dat" 2>/dev/null; then
  "$tool" --hours 0.25 --seed 2 "$scratch/disk/blocked" >"$scratch/out" 2>"$scratch/err"
  status=$?
  [ "$status" -eq 1 ] || fail "over an immutable SAT1.dat, the tool ended with status $status"
  grep -qF "synthetic-study: cannot write $scratch/disk/blocked/SAT1.dat: " "$scratch/err" ||
    fail "no reason given: $(cat "$scratch/err")"
  grep -qF "the earlier study is left as it was" "$scratch/err" || fail "not left whole: $(cat "$scratch/err")"
  chattr -i "$scratch/disk/blocked/SAT1.dat"
  [ "$(listing "$scratch/disk/blocked")" = "$before" ] || fail "the earlier study was changed: part of it replaced"
else
  echo "note: chattr +i is not allowed here; the immutable SAT1.dat is not tried"
fi
[ -z "$(ls -A "$scratch/disk" | grep -v -x -e study -e earlier -e blocked)" ] || fail "left over: $(ls -A "$scratch/disk")"
rm -r "$scratch/disk/blocked"

# With room: a new folder (given with a final slash) and an earlier study written over.
"$tool" --hours 0.25 --seed 2 "$scratch/disk/study/" >/dev/null || fail "the study could not be written"
[ "$(ls "$scratch/disk/study" | sort | tr '\n' ' ')" = "$(echo $files | tr ' ' '\n' | sort | tr '\n' ' ')" ] ||
  fail "the study holds $(ls -A "$scratch/disk/study")"
"$tool" --hours 0.25 --seed 2 "$scratch/disk/earlier" >/dev/null || fail "the earlier study could not be written over"
[ "$(listing "$scratch/disk/earlier")" = "$(listing "$scratch/disk/study")" ] || fail "the earlier study was not replaced"
no_leftover
exit 0
