#!/bin/sh
# Installs what is missing, builds the release server and runs it in the
# foreground on 127.0.0.1:8080, where the game looks for its configuration.
# Arguments go to the server (./scripts/server.sh --help).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target mergeverse-server
exec ./build/release/apps/mergeverse-server "$@"
