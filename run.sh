#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database on the first
# run and starts the terminal.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kavro kavro-cli

home="${KAVRO_HOME:-$HOME/.local/share/kavro}"
if [ ! -f "$home/Database.Ini" ]; then
  build/src/kavro-cli --home "$home" init
fi
exec build/src/kavro --home "$home" "$@"
