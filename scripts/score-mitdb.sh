#!/usr/bin/env bash
# Scores the ECG analysis on every record of a folder of MIT-BIH Arrhythmia Database records with
# ecg-score: one row per record (its second lead, QRS, VEB and SVEB sensitivity and positive
# predictivity beat by beat within 150 ms, and the counts behind them), then the gross statistics of
# all records (every record's beats added up) and of the records whose second lead is V1, the lead
# the VES detection expects. The database is not part of the repository: give its folder (each
# record NNN as NNN.hea, NNN.dat and NNN.atr).
#
#   scripts/score-mitdb.sh FOLDER
#
# ecg-score is taken from $ECG_SCORE, else from build/release (built there when ./run.sh has
# configured that folder). Exits with status 1 when a record cannot be scored, 2 on a wrong command line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  echo "usage: scripts/score-mitdb.sh FOLDER     (a folder of MIT-BIH records NNN.hea, NNN.dat, NNN.atr)"
}
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
esac
[ $# -eq 1 ] && [ -d "$1" ] || { usage >&2; exit 2; }
folder="$1"

score="${ECG_SCORE:-$here/build/release/tools/ecg-score/ecg-score}"
if [ -z "${ECG_SCORE:-}" ] && [ -f "$here/build/release/build.ninja" ]; then
  # The build's own lines are shown only when it fails: the table stays clean.
  if ! built=$(cmake --build "$here/build/release" --target ecg-score 2>&1); then
    printf '%s\n' "$built" >&2
    exit 1
  fi
fi
[ -x "$score" ] || { echo "no ecg-score at $score: run ./run.sh once, or set ECG_SCORE" >&2; exit 1; }

shopt -s nullglob
headers=("$folder"/*.hea)
[ ${#headers[@]} -gt 0 ] || { echo "$folder holds no MIT-BIH record (*.hea)" >&2; exit 1; }

# One line per record: name, second lead, whether channel 2 is mostly upright, then ecg-score's line.
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for header in "${headers[@]}"; do
  record="${header%.hea}"
  lead2=$(tr -d '\r' <"$header" | awk 'NR == 3 { print ($9 == "" ? "?" : $9) }')
  errors=$(mktemp)
  if ! line=$("$score" "$record" 2>"$errors"); then
    echo "$(basename "$record"): $(cat "$errors")" >&2
    rm -f "$errors"
    exit 1
  fi
  upright=no
  grep -q "channel 2's QRS is upright" "$errors" && upright=yes
  rm -f "$errors"
  echo "$(basename "$record") $lead2 $upright $line" >>"$rows"
done

awk '
function field(name,   i, pair) {
  for (i = 4; i <= NF; ++i) { split($i, pair, "="); if (pair[1] == name) return pair[2] }
  return ""
}
function pct(part, whole) { return whole == 0 ? "n/a" : sprintf("%.2f", 100 * part / whole) }
BEGIN {
  printf "%-7s %-6s %-8s %7s %7s %7s %7s %7s %7s %11s %11s\n", "record", "lead2", "upright", "QRS Se", "QRS +P",
         "VEB Se", "VEB +P", "SVEB Se", "SVEB +P", "V found/ref", "S found/ref"
}
{
  tp = field("tp"); fn = field("fn"); fp = field("fp")
  vf = field("veb_found"); vr = field("veb_ref"); vd = field("veb_det")
  sf = field("sveb_found"); sr = field("sveb_ref"); sd = field("sveb_det")
  printf "%-7s %-6s %-8s %7s %7s %7s %7s %7s %7s %11s %11s\n", $1, $2, $3, field("qrs_se"), field("qrs_ppv"),
         field("veb_se"), field("veb_ppv"), field("sveb_se"), field("sveb_ppv"), vf "/" vr, sf "/" sr
  n++; TP += tp; FN += fn; FP += fp; VF += vf; VR += vr; VD += vd; SF += sf; SR += sr; SD += sd
  if ($2 == "V1") { n1++; VF1 += vf; VR1 += vr; VD1 += vd }
}
END {
  printf "gross over %d records: QRS Se %s %% +P %s %% (%d beats); VEB Se %s %% +P %s %% (%d); SVEB Se %s %% +P %s %% (%d)\n",
         n, pct(TP, TP + FN), pct(TP, TP + FP), TP + FN, pct(VF, VR), pct(VF, VD), VR, pct(SF, SR), pct(SF, SD), SR
  printf "gross over the %d records whose second lead is V1: VEB Se %s %% +P %s %% (%d)\n", n1, pct(VF1, VR1),
         pct(VF1, VD1), VR1
}' "$rows"
