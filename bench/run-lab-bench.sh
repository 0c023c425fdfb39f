#!/usr/bin/env bash
# Brings the test lab up, runs the benchmarks in its client and takes the lab
# down again. Needs root and a build in build/.
#
#   bench/run-lab-bench.sh [RUNS] [CSV] [CASE...]
#       RUNS default 3; CSV default build/bench-results.csv; every case when
#       none is named (build/bin/window_bench lists them on a wrong name).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
csv=$(realpath -m "${2:-build/bench-results.csv}")
shift $(($# < 2 ? $# : 2))
state=$(mktemp)
trap 'tests/lab/lab.sh down "$state" >/dev/null; rm -f "$state"' EXIT
tests/lab/lab.sh up "$state" build/bin/labpeer >/dev/null
QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/offscreen-screen.json \
    tests/lab/lab.sh exec "$state" build/bin/window_bench "$runs" "$csv" "$@"
echo "table written to $csv"
