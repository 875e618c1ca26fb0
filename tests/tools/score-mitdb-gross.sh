#!/bin/sh
# scripts/score-mitdb.sh over a folder of three records, with a stand-in ecg-score whose figures are
# known: one row per record with its second lead read from the header (CR LF or LF) and ecg-score's
# upright warning, the gross statistics added up from the counts (not averaged from the percentages),
# the V1 records' own gross line; a record ecg-score cannot score ends the script with status 1.
# Usage: score-mitdb-gross.sh SCRIPT
script="$1"
fail() { printf 'FAIL: %s\n' "$1"; exit 1; }
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/db"
printf 'r1 2 360 100\r\nr1.dat 212 200 11 1024 0 0 0 MLII\r\nr1.dat 212 200 11 1024 0 0 0 V1\r\n' >"$scratch/db/r1.hea"
printf 'r2 2 360 100\nr2.dat 212 200 11 1024 0 0 0 MLII\nr2.dat 212 200 11 1024 0 0 0 V5\n' >"$scratch/db/r2.hea"
printf 'r3 2 360 100\nr3.dat 212 200 11 1024 0 0 0 MLII\nr3.dat 212 200 11 1024 0 0 0 V1\n' >"$scratch/db/r3.hea"
cat >"$scratch/ecg-score" <<'STUB'
#!/bin/sh
case "$(basename "$1")" in
  r1) echo "qrs_se=90.00 qrs_ppv=100.00 tp=90 fn=10 fp=0 veb_se=80.00 veb_ppv=100.00 sveb_se=50.00 sveb_ppv=25.00 veb_found=8 veb_ref=10 veb_det=8 sveb_found=1 sveb_ref=2 sveb_det=4 seconds=0.1" ;;
  r2) echo "ecg-score: warning: channel 2's QRS is upright in 9 of 10 normal beats" >&2
      echo "qrs_se=100.00 qrs_ppv=90.91 tp=100 fn=0 fp=10 veb_se=n/a veb_ppv=0.00 sveb_se=n/a sveb_ppv=n/a veb_found=0 veb_ref=0 veb_det=5 sveb_found=0 sveb_ref=0 sveb_det=0 seconds=0.1" ;;
  r3) echo "qrs_se=100.00 qrs_ppv=100.00 tp=10 fn=0 fp=0 veb_se=20.00 veb_ppv=100.00 sveb_se=n/a sveb_ppv=n/a veb_found=2 veb_ref=10 veb_det=2 sveb_found=0 sveb_ref=0 sveb_det=0 seconds=0.1" ;;
  *) echo "ecg-score: cannot read $1.hea" >&2; exit 1 ;;
esac
STUB
chmod +x "$scratch/ecg-score"

out=$(ECG_SCORE="$scratch/ecg-score" "$script" "$scratch/db") || fail "the script failed: $out"
printf '%s\n' "$out"
row() { printf '%s\n' "$out" | grep -q "$1" || fail "no line matching: $1"; }
row '^r1 *V1 *no *90.00 *100.00 *80.00 *100.00 *50.00 *25.00 *8/10 *1/2$'
row '^r2 *V5 *yes '
row '^r3 *V1 *no '
# QRS 200 of 210 found, 200 of 210 detections right; VEB 10 of 20, 10 of 15; SVEB 1 of 2, 1 of 4.
row '^gross over 3 records: QRS Se 95.24 % +P 95.24 % (210 beats); VEB Se 50.00 % +P 66.67 % (20); SVEB Se 50.00 % +P 25.00 % (2)$'
row '^gross over the 2 records whose second lead is V1: VEB Se 50.00 % +P 100.00 % (20)$'

printf 'r4 2 360 100\n' >"$scratch/db/r4.hea"
ECG_SCORE="$scratch/ecg-score" "$script" "$scratch/db" >/dev/null 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "an unreadable record ended with status $status"
grep -q "r4: ecg-score: cannot read" "$scratch/err" || fail "the unreadable record was not named: $(cat "$scratch/err")"
"$script" >/dev/null 2>&1
[ $? -eq 2 ] || fail "no folder: not refused with status 2"
exit 0
