#!/bin/bash
# Runs a program the way bench_startup does (offscreen, software scene graph,
# scratch home), waits for its first frame plus three idle seconds and prints
# the resident memory per mapping group from /proc/<pid>/smaps.
# Usage: [TOP=n] bench/idle_smaps.sh <program> [args...]
#   e.g. bench/idle_smaps.sh build/bin/pellory
#        bench/idle_smaps.sh build/bench/bench_startup --bare-window-idle
set -u
scratch=$(mktemp -d)
mkdir -p "$scratch/home" "$scratch/runtime"; chmod 700 "$scratch/runtime"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CACHE_HOME=$scratch/home/.cache XDG_RUNTIME_DIR=$scratch/runtime
export PELLORY_SETTINGS_FILE=$scratch/home/pellory.ini MARROWBY_STATE_DIR=$scratch/home/.marrowby
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software PELLORY_REPORT_FIRST_FRAME=1
unset DBUS_SESSION_BUS_ADDRESS
"$@" > "$scratch/out" 2>"$scratch/err" &
pid=$!
for _ in $(seq 600); do grep -q ': first frame' "$scratch/out" 2>/dev/null && break; sleep 0.05; done
sleep 3
grep VmRSS /proc/$pid/status
# The program's own file, segment by segment (code, constants, relocated data).
awk -v exe="$(readlink -f "$1")" '
/^[0-9a-f]+-[0-9a-f]+ / { cur = ($6 == exe) ? $2 " at " $3 : ""; next }
/^Rss:/ && cur != "" { printf "%8d KiB  own file, %s\n", $2, cur }' /proc/$pid/smaps
awk '
/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "") ? "[anon]" : $6; for (i = 7; i <= NF; i++) name = name " " $i; next }
/^Rss:/ { rss[name] += $2 }
END { for (n in rss) if (rss[n] > 0) printf "%8d KiB  %s\n", rss[n], n }' /proc/$pid/smaps | sort -rn | head -${TOP:-40}
kill $pid; wait $pid 2>/dev/null
rm -rf "$scratch"
