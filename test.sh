#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on SQLite and on a
# PostgreSQL server started for the run. The exit status is the tests' result.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

export KAVRO_TEST_PGDIR=""
cleanup() { scripts/pg-test-server stop "$KAVRO_TEST_PGDIR"; }
trap cleanup EXIT
pgenv=$(scripts/pg-test-server start) || { echo "test.sh: PostgreSQL did not start" >&2; exit 1; }
eval "$pgenv"

ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)" "$@"
