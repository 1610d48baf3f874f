#!/bin/sh
# Frames a second and peak memory of the game in a real X window (Xvfb, no
# GPU): 300 objects at --size 1080x1920 (or $SIZE), once with SDL's software
# renderer, once with its OpenGL renderer (Mesa's llvmpipe here), and once
# with neither named ("default": what a player gets; the game then leaves
# OpenGL on the processor for the window's surface).
#
#   bench/window_bench.sh [build dir] [frames]
#
# Environment: SIZE (1080x1920), OBJECTS (300), SW_CPUS (cpus for the
# software run, "0"), GL_CPUS ("0,1", also for "default"), RENDERERS ("software opengl default"),
# RUNS (3: the median is printed).
#
# Frames a second are timed from outside: a run of 60 frames and a run of
# 60 + N frames, both from the same start, so start-up and the save on quit
# cancel out. Peak memory is the process's VmHWM, read from /proc while it
# runs (the last value before it exits). CPU a frame is the process's user
# and system time (all of its threads, the driver's included; read from
# /proc the same way) of the long run less the short one, over N: on a
# machine shared with other work it moves far less than the frame rate.
set -eu

build=${1:-build/release}
frames=${2:-600}
size=${SIZE:-1080x1920}
objects=${OBJECTS:-300}
sw_cpus=${SW_CPUS:-0}
gl_cpus=${GL_CPUS:-0,1}
renderers=${RENDERERS:-software opengl default}
runs=${RUNS:-3}
game=$build/apps/mergeverse
save=$build/apps/mergeverse-save
[ -x "$game" ] || { echo "no $game: build the release preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is needed (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d /tmp/mv-window-bench.XXXXXX)
. "$(dirname "$0")/xvfb_window.sh"

# A universe of $objects objects of the first eight kinds, made once.
. "$(dirname "$0")/crowded_save.sh"
make_crowded_save "$game" "$save" "$work/seed" "$objects"

start_xvfb "$size" 90

# One run: prints "seconds peak_kib cpu_seconds".
run() {
    renderer=$1 cpus=$2 n=$3
    rm -rf "$work/run"
    cp -r "$work/seed" "$work/run"
    start=$(date +%s.%N)
    set -- DISPLAY="$display" SDL_AUDIODRIVER=dummy
    [ "$renderer" = default ] || set -- "$@" SDL_RENDER_DRIVER="$renderer"
    env -u SDL_RENDER_DRIVER "$@" \
        taskset -c "$cpus" "$game" --size "$size" --frames "$n" --data-dir "$work/run" \
        >/dev/null 2>&1 &
    pid=$!
    peak=0
    ticks=0
    while kill -0 "$pid" 2>/dev/null; do
        v=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$v" ] && peak=$v
        # utime and stime, the 14th and 15th fields (after the name in brackets).
        t=$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | awk '{print $12 + $13}' || true)
        [ -n "$t" ] && ticks=$t
        sleep 0.05
    done
    wait "$pid" || { echo "the game failed ($renderer)" >&2; exit 1; }
    end=$(date +%s.%N)
    echo "$(echo "$end - $start" | bc) $peak $(echo "$ticks / $(getconf CLK_TCK)" | bc -l)"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

printf '%-9s %-6s %8s %10s %14s\n' renderer cpus fps 'peak MiB' 'CPU ms/frame'
for renderer in $renderers; do
    cpus=$sw_cpus
    [ "$renderer" = software ] || cpus=$gl_cpus
    : >"$work/fps"
    : >"$work/peak"
    : >"$work/cpums"
    i=0
    while [ "$i" -lt "$runs" ]; do
        set -- $(run "$renderer" "$cpus" 60)
        short=$1
        shortCpu=$3
        set -- $(run "$renderer" "$cpus" $((60 + frames)))
        long=$1
        echo "$frames / ($long - $short)" | bc -l >>"$work/fps"
        echo "($3 - $shortCpu) * 1000 / $frames" | bc -l >>"$work/cpums"
        echo "$2 / 1024" | bc -l >>"$work/peak"
        i=$((i + 1))
    done
    printf '%-9s %-6s %8.1f %10.1f %14.1f\n' "$renderer" "$cpus" "$(median <"$work/fps")" \
        "$(median <"$work/peak")" "$(median <"$work/cpums")"
done
