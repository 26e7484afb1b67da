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
  # The demo outlet prints the back-office password and the waiters' keypad
  # codes once; they are kept nowhere in clear.
  build/src/kavro-cli --home "$home" init --demo
  if [ -t 0 ]; then
    read -r -p "Giriş bilgilerini not ettikten sonra Enter'a basın... " _
  fi
fi
exec build/src/kavro --home "$home" "$@"
