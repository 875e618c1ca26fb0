#!/usr/bin/env bash
# Shows that scripts/check-boundaries.sh refuses each kind of crossing: for each case it copies the one
# source file into an otherwise empty tree, adds an include against a boundary and expects the check
# to fail naming that file (the copy without the include must pass). Exits non-zero when a case is let
# through.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/check-boundaries.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Each case: the file that gets the include | the included path.
cases=(
  "recorder/RecorderMainForm.cpp|viewer/gr1_pvn.h"
  "viewer/core/BiquadFilter.cpp|services/ViewerService.h"
  "viewer/core/BiquadFilter.cpp|viewer/ViewerMainForm.h"
  "services/ViewerService.h|viewer/ViewerMainForm.h"
  "online/monitor/OnlineFilter.cpp|online/stress/StressRecord.h"
  "ecganalysis/engine/BeatDetection.cpp|ecganalysis/review/ReviewState.h"
  "ecganalysis/engine/BeatDetection.cpp|ecganalysis/report/ReportPlan.h"
  "ecganalysis/report/ReportPlan.cpp|ecganalysis/review/ReviewState.h"
  "ecganalysis/review/ReviewState.cpp|ecganalysis/report/ReportFrame.h"
  "online/monitor/OnlineFilter.cpp|services/MonitorService.h"
)

failures=0
for entry in "${cases[@]}"; do
  file="${entry%%|*}"
  include="${entry#*|}"
  rm -rf "$work/src"
  mkdir -p "$work/src/$(dirname "$file")"
  cp "$here/../src/$file" "$work/src/$file"
  if ! "$check" "$work" >/dev/null 2>&1; then
    echo "check-boundaries-test: $file fails the check before the include is added" >&2
    failures=$((failures + 1))
  fi
  printf '#include "%s"\n' "$include" >>"$work/src/$file"
  if output="$("$check" "$work" 2>&1)" || [[ "$output" != *"src/$file:"* ]]; then
    echo "check-boundaries-test: $file including \"$include\" is not refused" >&2
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  exit 1
fi
echo "check-boundaries-test: every crossing tried is refused"
