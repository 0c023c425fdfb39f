#!/usr/bin/env bash
# Vantry watching 100 lab hosts (live, silent, rejected by a router, unknown
# names), every one at a 1-minute interval with five echoes a check (as a new
# install), with its history and the metrics endpoint on, for ROUNDS minutes. Samples the process once a second and
# prints, per round and over all rounds (min/median/max): CPU use, resident
# memory and threads, the thread count at the end of each round, just before
# the next round's checks, and how long a scrape of /metrics took; then the
# history file's size and growth per day. Needs root and a build in build/.
#
#   bench/vantry-bench.sh [ROUNDS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
work=$(mktemp -d)
state=$work/lab.state
trap 'kill "$pid" 2>/dev/null || true; tests/lab/lab.sh down "$state" >/dev/null; rm -rf "$work"' EXIT
pid=""
port=9273

# The stored hosts: 40 live, 20 silent, 20 refused by a router, 20 unknown.
# The live and silent ones repeat addresses; a hand-made store may do that.
live=(198.18.3.2 198.18.3.10 198.18.3.11 198.18.3.12 198.18.3.13 198.18.3.14 198.18.3.15
      198.18.1.1 198.18.2.2 198.18.1.2 srv.lab.test alias.lab.test)
config=$work/config/Quorvel
mkdir -p "$config"
{
    echo "[Options]"
    echo "Host%20Number=100"
    echo "Program%20Status=1"
    echo "Metrics%20Port=$port"
    echo "Echoes%20per%20Check=5" # as a new install checks
    echo "Checks%20Before%20Alert=2"
    for n in $(seq 1 100); do
        if [ "$n" -le 40 ]; then name=${live[$(((n - 1) % ${#live[@]}))]}
        elif [ "$n" -le 60 ]; then name=198.18.3.$((n % 2 + 3))
        elif [ "$n" -le 80 ]; then name=198.18.50.$n
        else name=nosuch$n.lab.test
        fi
        printf 'Host%%20%d%%20Name=%s\nHost%%20%d%%20Interval=1\nHost%%20%d%%20Timeout=5\nHost%%20%d%%20Retries=3\n' \
            "$n" "$name" "$n" "$n" "$n"
    done
} > "$config/Vantry.conf"

tests/lab/lab.sh up "$state" build/bin/labpeer >/dev/null
mkdir -m 700 "$work/run"
XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen \
    tests/lab/lab.sh exec "$state" build/bin/vantry 2>/dev/null &
for _ in $(seq 50); do
    pid=$(pgrep -n -x vantry || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "vantry did not start" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
samples=$work/samples
# One line a second: the time, CPU ticks so far, resident kB, threads, and
# the seconds a scrape took (from the lab client, where Vantry listens).
for _ in $(seq $((rounds * 60))); do
    stat=$(cat "/proc/$pid/stat") || break
    set -- ${stat##*) }
    cpu=$((${12} + ${13}))
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    threads=$(awk '/^Threads/ {print $2}' "/proc/$pid/status")
    scrape=$(tests/lab/lab.sh exec "$state" curl -s -o /dev/null -w '%{time_total}' "http://127.0.0.1:$port/metrics")
    echo "$(date +%s.%N) $cpu $rss $threads $scrape" >> "$samples"
    sleep 1
done
# Ended as a logout would end it: what is gathered is written first.
kill "$pid"
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done

awk -v ticks="$ticks" '
function sortnum(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
function report(label, a, n, unit) { sortnum(a, n); printf "%-26s min %8.2f  median %8.2f  max %8.2f %s\n", label, a[1], a[int((n + 1) / 2)], a[n], unit }
NR == 1 { start = $1 }
{
    $1 -= start
    round = int($1 / 60) + 1
    if (!(round in first)) { first[round] = $2; firstTime[round] = $1 }
    last[round] = $2; lastTime[round] = $1; idle[round] = $4
    if ($3 > rss[round]) rss[round] = $3
    if ($4 > peak[round]) peak[round] = $4
    rounds = round
    scrapes[++n] = $5 * 1000
}
END {
    printf "%-6s %10s %12s %14s %12s\n", "round", "CPU %", "max RSS MB", "threads at end", "threads max"
    for (r = 1; r <= rounds; r++) {
        span = lastTime[r] - firstTime[r]
        cpu[r] = span > 0 ? 100 * (last[r] - first[r]) / ticks / span : 0
        mb[r] = rss[r] / 1024; idles[r] = idle[r]; peaks[r] = peak[r]
        printf "%-6d %10.3f %12.1f %14d %12d\n", r, cpu[r], mb[r], idle[r], peak[r]
    }
    print ""
    report("CPU % per round", cpu, rounds, "")
    report("max RSS per round", mb, rounds, "MB")
    report("threads at round end", idles, rounds, "")
    report("peak threads per round", peaks, rounds, "")
    report("scrape of /metrics", scrapes, n, "ms")
    printf "CPU %% over the whole run: %.3f\n", 100 * (last[rounds] - first[1]) / ticks / (lastTime[rounds] - firstTime[1])
}' "$samples"

history=$(ls "$work"/state/Quorvel/*.sqlite)
size=$(stat -c %s "$history")
checks=$(sqlite3 "$history" "SELECT count(*) FROM samples")
# The bytes the samples fill in their pages: a short run's file is mostly
# the empty database's own pages.
used=$(sqlite3 "$history" "SELECT sum(pgsize - unused) FROM dbstat WHERE name = 'samples'")
awk -v size="$size" -v checks="$checks" -v used="$used" 'BEGIN {
    printf "history: %d checks, file %d bytes; samples fill %d bytes (%.1f a check): %.1f MB a day for 100 hosts at 1 minute\n",
        checks, size, used, used / checks, used / checks * 100 * 1440 / 1e6 }'
