#!/usr/bin/env bash
# Copies the files the program reads from its folder (pictures, sounds, help, card format image)
# into the working folder, without overwriting what the clinic already has there.
set -euo pipefail
source_root="$1"
home="$2"
if [ -d "$source_root/program-files" ]; then
  cp -rn "$source_root/program-files/." "$home/"
fi
