#!/usr/bin/env bash
# Copies the program files made at build time (pictures, sounds, the default "Config.TXT"; see
# resources/program-files/files.txt) into a working folder, keeping every file the clinic already
# has there: a settings file or a picture of the clinic's own is never replaced.
#
#   install-program-files.sh <build folder>/program-files <working folder>
set -euo pipefail
made="$1"
home="$2"
if [ ! -f "$made/Config.TXT" ]; then
  echo "No program files in $made: build the target program-files first." >&2
  exit 1
fi
mkdir -p "$home"
cp -n "$made"/* "$home"/
