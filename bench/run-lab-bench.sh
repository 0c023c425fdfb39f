#!/usr/bin/env bash
# Brings the test lab up, runs the Trace and Lookup benchmark and the window
# benchmark (its argument: the number of runs) in its client,
# and takes the lab down again. Needs root and a build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
state=$(mktemp)
trap 'tests/lab/lab.sh down "$state" >/dev/null; rm -f "$state"' EXIT
tests/lab/lab.sh up "$state" build/bin/labpeer >/dev/null
tests/lab/lab.sh exec "$state" build/bin/trace_lookup_bench
QT_QPA_PLATFORM=offscreen tests/lab/lab.sh exec "$state" build/bin/window_bench "$@"
