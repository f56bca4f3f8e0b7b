#!/usr/bin/env bash
# Builds the SSA sweep benchmark in release and runs it: the SSA data scan's reply handling (parsing,
# accumulators, processor and pipeline with the through normalisation, the slice signals) on one
# core, against the plain path on the same replies, in two scenarios (S21 through-normalised; four
# ranges rotating). Prints per scenario the points/s of both, "ratio to wire" and the ratio of the
# times per point, then "check: ok" and last "ratio: <the larger ratio>".
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"${BENCH_JOBS:-4}" --target bench_ssa_sweep
QT_QPA_PLATFORM=offscreen exec "$build_dir/bench/bench_ssa_sweep" "$@"
