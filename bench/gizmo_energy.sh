#!/bin/sh
# Energy per minute with one gizmo of every kind against none: two scripted
# games, the same seed, each at player level 7 (every kind unlocked) with the
# same objects bought, played for two minutes of game time.
#   bench/gizmo_energy.sh [GAME_BINARY]   (default: build/dev/apps/mergeverse)
# SHOT=FILE.png also writes a picture of the gizmos at work, 20 s in.
set -eu
cd "$(dirname "$0")/.."
game=${1:-build/dev/apps/mergeverse}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    echo "# level 7, energy and coins from the developer tools, eight copies of the first object"
    for i in 1 2 3 4 5 6; do
        printf 'tap OptionsButton\nframes 30\ntap LevelUpButton\nframes 30\ntap AcceptButton\nframes 30\n'
    done
    printf 'tap OptionsButton\nframes 30\n'
    for i in 1 2 3 4; do echo "tap DoubleEnergyButton"; done
    for i in 1 2 3 4 5; do echo "tap GiveMergeCoinsButton"; done
    printf 'tap CloseButton\nframes 30\n'
    for i in 1 2 3 4 5 6 7 8; do echo "tap StoreItem0/PurchaseButton"; done
} >"$work/base.mvs"
run() {
    cp "$work/base.mvs" "$work/$1.mvs"
    if [ "$1" = with ]; then
        # Spread over the placement frame in rows, as a player would lay them out.
        printf '%s\n' 'gizmo buy Bumper at -375 500' 'gizmo buy Lazer at -125 500 turn 1' \
            'gizmo buy DirectionalWall at 125 500' 'gizmo buy ArcSlicer at 375 500' \
            'gizmo buy SpeedPad at -375 220' 'gizmo buy Slide at -125 220 turn 1' \
            'gizmo buy EnergyBox at 125 220' 'gizmo buy Flywheel at 375 220' \
            'gizmo buy PulseLazer at -300 -80' 'gizmo buy SonicPulse at 0 -80 turn 2' \
            'gizmo buy Seeker at 300 -80' >>"$work/$1.mvs"
        [ -z "${SHOT:-}" ] || printf 'seconds 20\nscreenshot %s\n' "$SHOT" >>"$work/$1.mvs" 
    fi
    printf 'dump\nseconds 120\ndump\n' >>"$work/$1.mvs"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --seed 7 \
        --data-dir "$work/data-$1" --script "$work/$1.mvs" 2>/dev/null | grep '^{' >"$work/$1.json"
    # The save's short keys: player "a", its Energy "d".
    python3 -c 'import json,sys
d=[json.loads(l)["a"]["d"] for l in open(sys.argv[1])]
print("%-8s %12.0f Energy a minute" % (sys.argv[2], (d[1]-d[0])/2))' "$work/$1.json" "$1"
}
run without
run with
