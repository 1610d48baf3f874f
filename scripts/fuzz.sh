#!/bin/sh
# Builds the fuzz targets (the fuzz preset: clang, see fuzz/CMakeLists.txt)
# and runs each for a fixed time, SECONDS (default 15), on its seeds in
# fuzz/seeds/<name>. New inputs go to a temporary folder, so the seeds stay
# as they are. Stops at the first target that crashes or trips a sanitizer;
# the input is left in build/fuzz/crash-*.
#   ./scripts/install-deps.sh --fuzz   (clang and its runtime, once)
#   ./scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-15}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
for target in config_importer save ntp_answer script; do
    mkdir -p "$corpus/$target"
    set -- "$corpus/$target"
    if [ -d "fuzz/seeds/$target" ]; then
        set -- "$@" "fuzz/seeds/$target"
    fi
    dict=""
    if [ -f "fuzz/$target.dict" ]; then
        dict="-dict=fuzz/$target.dict"
    fi
    echo "== ${target}_fuzz for ${seconds} s"
    # shellcheck disable=SC2086
    ./build/fuzz/fuzz/"${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix=build/fuzz/ $dict "$@" 2>"$corpus/$target.log" || {
        tail -n 60 "$corpus/$target.log"
        echo "${target}_fuzz failed" >&2
        exit 1
    }
    grep -E '^(stat::number_of_executed_units|Done )' "$corpus/$target.log" || true
done
