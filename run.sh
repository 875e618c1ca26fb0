#!/usr/bin/env bash
# Installs the dependencies, builds the workstation (Release), its program files and the README's
# tools (recorder-sim, synthetic-study, ecg-score, demo-card in build/release/tools/<name>/), and
# starts it in its working folder ($ZEPH_HOME, by default ~/zeph). The build folder is configured only
# when it is new; after that the build itself re-runs the configuration when a build file has changed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$here/build/release"
"$here/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPH_BUILD_TESTS=OFF -DZEPH_BUILD_BENCH=OFF
fi
cmake --build "$build" --target zeph program-files walk-tools -j "${ZEPH_JOBS:-$(nproc)}"
home="${ZEPH_HOME:-$HOME/zeph}"
"$here/scripts/install-program-files.sh" "$build/program-files" "$home"
cd "$home"
exec "$here/build/release/src/zeph" "$@"
