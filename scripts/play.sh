#!/bin/sh
# Installs what is needed, builds the game and runs it.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup.sh

JOBS=${JOBS:-$(nproc 2>/dev/null || echo 4)}  # parallel build jobs
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS" --target game
exec ./build/game "$@"
