#!/usr/bin/env bash
# Installs the dependencies, builds the workstation (Release) and starts it in its working folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEPH_BUILD_TESTS=OFF -DZEPH_BUILD_BENCH=OFF
cmake --build "$here/build/release" --target zeph -j "${ZEPH_JOBS:-$(nproc)}"
home="${ZEPH_HOME:-$HOME/zeph}"
mkdir -p "$home"
"$here/scripts/install-program-files.sh" "$here" "$home"
cd "$home"
exec "$here/build/release/src/zeph" "$@"
