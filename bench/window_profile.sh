#!/bin/sh
# Where a window frame's time goes: the game in a real X window (Xvfb) at
# 1080 x 1920 with 300 objects, sampled by perf with call stacks, printed as
# each part's share of all samples of the process (its own threads and the
# driver's).
#
#   bench/window_profile.sh [build dir] [frames] [renderer] [cpus]
#
# Defaults: build/release, 300 frames, software, cpu 0; TOP=N also prints
# the N functions with the most samples of their own. Needs Xvfb and perf
# (Debian: xvfb, linux-perf); perf must be allowed to sample
# (kernel.perf_event_paranoid <= 2).
set -eu

build=${1:-build/release}
frames=${2:-300}
renderer=${3:-software}
cpus=${4:-0}
objects=${OBJECTS:-300}
size=${SIZE:-1080x1920}
game=$build/apps/mergeverse
save=$build/apps/mergeverse-save
work=$(mktemp -d /tmp/mv-window-profile.XXXXXX)
. "$(dirname "$0")/xvfb_window.sh"

# A universe of $objects objects of the first eight kinds, made once.
. "$(dirname "$0")/crowded_save.sh"
make_crowded_save "$game" "$save" "$work/run" "$objects"

start_xvfb "$size" 190

DISPLAY=$display SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy \
    perf record -q -F 499 -e cpu-clock --call-graph dwarf,16384 -o "$work/perf.data" \
    taskset -c "$cpus" "$game" --size "$size" --frames "$frames" --data-dir "$work/run" \
    >/dev/null 2>&1

# Inclusive shares of the functions that stand for the parts of a frame.
perf report -i "$work/perf.data" --children --sort symbol 2>/dev/null >"$work/report.txt"
share() {
    awk -v pat="$2" -v name="$1" '
        index($0, pat) && $1 ~ /%$/ { v = $1; sub(/%/, "", v); if (v + 0 > best) best = v + 0 }
        END { printf "%-46s %6.1f %%\n", name, best }' "$work/report.txt"
}
share "whole frame (Engine::RunFrame)" "engine::Engine::RunFrame"
share "drawing (RenderSystem::Render)" "engine::RenderSystem::Render"
share "background" "game::UniverseBackgroundRenderer::Draw"
share "meshes (background, trails, glue, particles)" "engine::RenderContext::DrawMesh"
share "UI canvases" "engine::ui::Canvas::Draw"
share "object sprites" "game::ObjectSkinRenderer::Draw"
share "other sprites (glows, effects)" "engine::SpriteRenderer::Draw"
share "trails" "engine::TrailRenderer::Draw"
share "glue" "game::GlueRenderer::Draw"
share "particles" "engine::ParticleSystem::Draw"
share "textures made" "platform::SdlRenderDevice::CreateTexture"
share "present" "platform::SdlBackend::EndFrame"
share "OpenGL: frame shown (upload, copy, swap)" "platform::SdlRenderDevice::EndFrame"
share "OpenGL: kept frame drawn where it changed" "platform::SdlRenderDevice::Replay"
share "OpenGL: kept frame's calls recorded" "platform::SdlRenderDevice::Record"
share "OpenGL: changed tiles found" "platform::ChangedRegions::Update"
share "OpenGL: frame before shown (swap or copy)" "platform::SdlRenderDevice::ShowPending"
share "physics step" "engine::PhysicsWorld::Step"
awk '$1 ~ /%$/ && index($0, "engine::Engine::RunFrame") { v = $1; sub(/%/, "", v);
    printf "%-46s %6.1f %%\n", "outside the frame (driver threads)", 100 - v; exit }' "$work/report.txt"
echo "(shares of all samples, driver threads included; parts overlap where one draws through another)"
# With TOP=N, the N functions that take the most samples themselves.
if [ "${TOP:-0}" -gt 0 ]; then
    echo "largest functions by their own samples:"
    perf report -i "$work/perf.data" --no-children --sort symbol 2>/dev/null |
        awk '$1 ~ /%$/ { sub(/[ \t-]+$/, ""); print }' | head -n "$TOP"
fi
