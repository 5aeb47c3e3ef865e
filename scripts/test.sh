#!/usr/bin/env bash
# Sets up, builds everything and runs the whole test suite (CTest prints the summary).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh default
cmake --build --preset default
ctest --preset default
