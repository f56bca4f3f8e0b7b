#!/usr/bin/env bash
# Builds the sweep benchmark in release and runs it: one PR sweep pipeline (reply parsing, both
# accumulators and processors with their pipelines, calibration correction) on one core.
# Prints the scenario, "points/s: <value>", "ratio to 75k: <value>" and "check: ok".
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"${BENCH_JOBS:-4}" --target bench_sweep
QT_QPA_PLATFORM=offscreen exec "$build_dir/bench/bench_sweep" "$@"
