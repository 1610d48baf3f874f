#!/bin/sh
# Installs what is missing, builds the release game and opens it in a window.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mergeverse
exec ./build/release/apps/mergeverse "$@"
