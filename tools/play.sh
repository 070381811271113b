#!/usr/bin/env bash
# Sets up, builds a Release binary and starts the game (extra arguments go
# to the game, e.g. --window 1280x1024 --skirmish).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DORKWM_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/orkwm "$@"
