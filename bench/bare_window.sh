#!/bin/sh
# Peak memory of an SDL window alone, without the game, in a real X window
# (Xvfb, no GPU): the floor under bench/window_bench.sh's figures. Each mode
# of bench/bare_window.cpp runs $RUNS times on the window benchmark's cores
# for OpenGL, with Mesa's threads as the game gives them; the median is
# printed.
#
#   bench/bare_window.sh [build dir] [frames]
#
# Environment: SIZE (1080x1920), GL_CPUS ("0,1"), RUNS (3).
set -eu

build=${1:-build/release}
frames=${2:-300}
size=${SIZE:-1080x1920}
gl_cpus=${GL_CPUS:-0,1}
runs=${RUNS:-3}
bare=$build/bench/bare_window
[ -x "$bare" ] || { echo "no $bare: build the release preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d /tmp/mv-bare-window.XXXXXX)
. "$(dirname "$0")/xvfb_window.sh"
start_xvfb "$size" 95

# The game gives Mesa's rasteriser as many threads as it may use cores.
threads=$(echo "$gl_cpus" | tr ',' '\n' | wc -l)

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

printf '%-13s %10s\n' mode 'peak MiB'
for mode in surface opengl-clear opengl-frame opengl-gone; do
    : >"$work/peak"
    i=0
    while [ "$i" -lt "$runs" ]; do
        DISPLAY=$display SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads \
            taskset -c "$gl_cpus" "$bare" "$mode" "$size" "$frames" >>"$work/peak"
        i=$((i + 1))
    done
    printf '%-13s %10.1f\n' "$mode" "$(median <"$work/peak" | awk '{print $1 / 1024}')"
done
