# Sourced by the window benchmarks: a private X server for a window of a
# given size, and the clean-up that stops it and removes the work folder.
#   start_xvfb SIZE FIRST   an Xvfb a little larger than SIZE (WxH) on a display
#                           numbered from FIRST (one per process); sets $display
# The caller sets $work before; stop_xvfb runs on exit.
xvfb_pid=
stop_xvfb() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_xvfb EXIT INT TERM

start_xvfb() {
    w=${1%x*}
    h=${1#*x}
    display=:$(($2 + $$ % 100))
    Xvfb "$display" -screen 0 "$((w + 64))x$((h + 64))x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
}
