#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh default
cmake --build --preset default --target archery
exec ./build/app/archery/archery --play "$@"
