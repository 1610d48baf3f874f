#!/bin/sh
# Runs a command with MV_BENCH_STORE pointing at a new, empty database on a
# private PostgreSQL, started here in a temporary folder on 127.0.0.1 (as the
# user nobody when run as root) and stopped afterwards. For the leaderboard
# bench and the load test on PostgreSQL:
#
#   bench/leaderboard_postgres.sh ./build/release/bench/leaderboard_bench
#   bench/leaderboard_postgres.sh ./build/release/bench/server_load 32 10
set -eu
bin=
for v in 16 15 14; do
    if [ -x /usr/lib/postgresql/$v/bin/initdb ]; then bin=/usr/lib/postgresql/$v/bin; break; fi
done
[ -n "$bin" ] || { echo "no PostgreSQL server binaries (scripts/install-deps.sh)" >&2; exit 1; }
dir=$(mktemp -d /tmp/mv-bench-postgres-XXXXXX)
as() { "$@"; }
if [ "$(id -u)" = 0 ]; then
    chown nobody "$dir"
    as() { setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; }
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
stop() {
    as "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap stop EXIT INT TERM
as "$bin/initdb" -D "$dir/data" -U mv -A trust -E UTF8 >/dev/null
as "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 30 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1" start >/dev/null
"$bin/createdb" -h 127.0.0.1 -p "$port" -U mv bench
MV_BENCH_STORE="postgresql://mv@127.0.0.1:$port/bench" "$@"
