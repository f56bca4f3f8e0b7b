#!/usr/bin/env bash
# Builds the VR sweep benchmark in release and runs it: the VR sweep (reply parsing, accumulator,
# processor and pipeline, one-port calibration correction) on one core, against the plain path
# (the whole accumulated range through a fresh correction after every slice) timed in the same run.
# Prints the scenario, "points/s: <value>", "ratio to 75k: <value>", "ratio to the plain path: <value>"
# and "check: ok".
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"${BENCH_JOBS:-4}" --target bench_vr_sweep
QT_QPA_PLATFORM=offscreen exec "$build_dir/bench/bench_vr_sweep" "$@"
