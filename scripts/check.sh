#!/bin/sh
# Checks the build cannot make for us.
#   ./scripts/check.sh            who includes SDL, Box2D, OpenSSL, SQLite; file names
#   ./scripts/check.sh --tidy     clang-tidy over game/ and engine/ (needs a dev build)
#   ./scripts/check.sh --tidy --since REV   only what changed since REV (a commit
#                                 whose whole tree was clean): its changed sources, and
#                                 the sources that include a changed header, directly
#                                 or through other headers
#   ./scripts/check.sh --format   clang-format --dry-run over every C++ source
# Exits non-zero when a check fails; each finding is printed with its file and line.
set -eu
cd "$(dirname "$0")/.."

sources() {
    git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' '*.hpp'
}

# The compiler refuses a higher layer's headers (tests/layers/), but the
# third-party libraries all sit in /usr/include, where every layer finds them.
# Each library is for one folder only; so are our headers that include it,
# or the library would reach the other folders one include later.
# The benchmark steps a bare Box2D world beside the game's, to compare them;
# the full-disk test support wraps SQLite's file layer to make writes fail;
# the bare window measures an SDL window alone, without the game.
EXEMPT='bench/universe_bench\.cpp|bench/gizmo_bench\.cpp|bench/bare_window\.cpp|tests/support/full_disk\.cpp'

check_includes() {
    status=0
    # library include pattern; folder allowed to include it; what the rule keeps out
    while IFS=';' read -r pattern allowed why; do
        [ -n "$pattern" ] || continue
        hits=$(sources | grep -v "^$allowed" | xargs grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" || true)
        wrappers=$(sources | grep "^$allowed" | grep '\.h$' |
            xargs grep -lE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" || true)
        for header in $wrappers; do
            more=$(sources | grep -v "^$allowed" | xargs grep -HnF "\"$header\"" || true)
            hits=$(printf '%s\n%s' "$hits" "$more")
        done
        hits=$(printf '%s\n' "$hits" | grep -v '^$' | grep -vE "^($EXEMPT):" || true)
        if [ -n "$hits" ]; then
            echo "Only $allowed may include $why:"
            printf '%s\n' "$hits" | sed 's/^/  /'
            status=1
        fi
    done <<'EOF'
SDL[^/]*\.h|SDL2/;platform/sdl/;SDL (the window, renderer, fonts and sound back-end)
box2d/;engine/physics/;Box2D (game code sees bodies and colliders, never b2Body)
openssl/;platform/crypto/;OpenSSL (everything else hashes and encrypts through platform/crypto/crypto.h)
sqlite3\.h;\(platform/sqlite_settings_store\|server/sqlite_store\);SQLite (settings go through platform/settings_store.h; the server's store through server/store.h)
httplib\.h;server/;cpp-httplib (the server's HTTP side; the game's client is platform/http_client.h)
pqxx/|libpq-fe\.h;server/postgres_store;libpqxx and libpq (the server reaches PostgreSQL through server/store.h)
curl/;platform/http_curl_client;libcurl (the game's HTTP goes through platform/http_client.h)
systemd/;platform/dbus_notifier;sd-bus (desktop notifications go through platform/desktop_notifier.h)
mcrypt\.h;tests/;libmcrypt (it cross-checks our Rijndael; the game ships without it)
EOF
    # A relative include would get round the include folders that keep the layers apart.
    relative=$(sources | xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\.?/' || true)
    if [ -n "$relative" ]; then
        echo "Include from the top of the tree (\"engine/x.h\"), never by a relative path:"
        printf '%s\n' "$relative" | sed 's/^/  /'
        status=1
    fi
    [ $status -ne 0 ] || echo "includes: every library is included only where it belongs"
    return $status
}

# A file is named after the class it holds, in snake_case.
check_file_names() {
    odd=$(sources | grep -vE '(^|/)[a-z0-9_]+\.(h|cpp|hpp)$' || true)
    if [ -n "$odd" ]; then
        echo "Source file names are snake_case (object_store_list_item.h):"
        printf '%s\n' "$odd" | sed 's/^/  /'
        return 1
    fi
    echo "file names: all snake_case"
}

# The game's and the engine's own sources (their headers come with them); with
# a base commit, only those a change since it can reach. A base that is not an
# ancestor of HEAD (or none) means every source.
tidy_files() {
    all=$(sources | grep -E '^(game|engine)/.*\.cpp$')
    base=${1:-}
    if [ -z "$base" ] || ! git merge-base --is-ancestor "$base" HEAD 2>/dev/null; then
        printf '%s\n' "$all"
        return
    fi
    changed=$({
        git diff --name-only "$base" -- game engine
        git ls-files --others --exclude-standard -- game engine
    } | sort -u)
    # Headers changed, then every header that includes one of them, until no more.
    headers=$(printf '%s\n' "$changed" | grep '\.h$' || true)
    reached="$headers"
    while [ -n "$headers" ]; do
        next=""
        for h in $headers; do
            for includer in $(sources | grep -E '^(game|engine)/.*\.h$' |
                xargs grep -lF "#include \"$h\"" 2>/dev/null || true); do
                case " $reached " in *" $includer "*) ;; *)
                    reached="$reached $includer"
                    next="$next $includer"
                    ;;
                esac
            done
        done
        headers=$next
    done
    {
        printf '%s\n' "$changed" | grep -E '\.cpp$' || true
        for h in $reached; do
            sources | grep -E '^(game|engine)/.*\.cpp$' | xargs grep -lF "#include \"$h\"" || true
        done
    } | sort -u | grep -xF "$all" || true
}

check_tidy() {
    db=build/dev/compile_commands.json
    if [ ! -f "$db" ]; then
        echo "no $db: run cmake --preset dev first" >&2
        return 2
    fi
    tidy=$(command -v clang-tidy || command -v clang-tidy-14 || true)
    if [ -z "$tidy" ]; then
        echo "clang-tidy is not installed" >&2
        return 2
    fi
    jobs=$(nproc)
    files=$(tidy_files "${1:-}")
    if [ -z "$files" ]; then
        echo "clang-tidy: nothing changed in game/ or engine/ since $1"
        return 0
    fi
    echo "clang-tidy: $(printf '%s\n' "$files" | wc -l) files, $jobs at a time"
    start=$(date +%s)
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    # --quiet drops the per-file "N warnings generated" lines; the findings stay.
    # Headers are reached through the build's include folders: name them by
    # their place in the tree.
    printf '%s\n' "$files" |
        xargs -P "$jobs" -n 1 "$tidy" -p build/dev --quiet 2>&1 |
        sed -e "s|$PWD/build/[^/]*/include/[^/]*/||" -e "s|$PWD/||" >"$out/log" || true
    # A header's finding comes once for every file that includes it. A file
    # clang cannot compile counts too: its checks did not run.
    grep -E '^([^ ].*: )?(warning|error): |^Error while processing' "$out/log" | sort -u >"$out/findings" || true
    found=$(wc -l <"$out/findings")
    if [ "$found" -ne 0 ]; then
        cat "$out/findings"
        echo "clang-tidy: $found findings in $(($(date +%s) - start)) s (the notes: rerun clang-tidy -p build/dev FILE)"
        return 1
    fi
    echo "clang-tidy: clean in $(($(date +%s) - start)) s"
}

check_format() {
    format=$(command -v clang-format || command -v clang-format-14 || true)
    if [ -z "$format" ]; then
        echo "clang-format is not installed" >&2
        return 2
    fi
    # One line per file that differs; clang-format --dry-run FILE shows where.
    # shellcheck disable=SC2016 # the inner shell expands $1 and $2
    differ=$(sources | xargs -P "$(nproc)" -I{} sh -c \
        '"$1" --dry-run -Werror "$2" >/dev/null 2>&1 || echo "$2"' sh "$format" {} | sort)
    if [ -n "$differ" ]; then
        printf '%s\n' "$differ"
        echo "format: $(printf '%s\n' "$differ" | wc -l) files differ from clang-format's output (clang-format -i FILE)"
        return 1
    fi
    echo "format: every source is as clang-format writes it"
}

case "${1:-}" in
    "")
        status=0
        check_includes || status=1
        check_file_names || status=1
        exit $status
        ;;
    --tidy)
        if [ "${2:-}" = --since ]; then
            [ -n "${3:-}" ] || { echo "--since takes a commit" >&2; exit 2; }
            check_tidy "$3"
        else
            check_tidy
        fi
        ;;
    --format) check_format ;;
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' ;;
    *)
        echo "unknown option $1 (try --help)" >&2
        exit 2
        ;;
esac
