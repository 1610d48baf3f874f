# Sourced by the window benchmarks: make_crowded_save GAME SAVE_TOOL DIR N
# makes a data folder DIR whose save holds N objects of the first eight kinds
# at seeded places, so every run draws the same crowded universe.
make_crowded_save() {
    _game=$1
    _save=$2
    _dir=$3
    _objects=$4
    "$_game" --headless --frames 1 --data-dir "$_dir" >/dev/null 2>&1
    "$_save" show "$_dir" >"$_dir.state.json" 2>/dev/null
    python3 - "$_dir.state.json" "$_objects" <<'PY'
import json, random, sys
path, n = sys.argv[1], int(sys.argv[2])
s = json.load(open(path))
random.seed(1)
s['a']['n'] = 8
s['b'] = [{'a': i % 8, 'b': {'x': random.randint(-450, 450), 'y': random.randint(-600, 600)}}
          for i in range(n)]
json.dump(s, open(path, 'w'))
PY
    "$_save" write "$_dir" "$_dir.state.json" >/dev/null 2>&1
}
