#!/bin/sh
# Peak resident memory of a headless run in a level, first with an empty sound cache, then with the
# cache that run left. Usage: bench/peak_memory.sh [build/wickmaw] [level]
set -e
game=${1:-build/wickmaw}
level=${2:-1}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for run in cold warm; do
    XDG_DATA_HOME=$root/data XDG_STATE_HOME=$root/state XDG_CACHE_HOME=$root/cache XDG_CONFIG_HOME=$root/config \
        python3 -c '
import resource, subprocess, sys
code = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
if code: sys.exit("the game failed with %d" % code)
print("%.1f" % (resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0))
' "$game" --headless --level "$level" --quit-after 5 --data-dir "$root/game" >"$root/peak"
    echo "level $level, $run sound cache: peak resident memory $(cat "$root/peak") MB"
done
