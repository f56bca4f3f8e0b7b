#!/usr/bin/env bash
# SSA chart benchmark: builds bench_ssa_charts in the release build and runs it offscreen (unless a
# platform is set). It prints the median ms per sweep of four SSA chart views with the waterfall on
# (Very high, 20 dB, Standard, maximum hold) and of four bare chart views with a picture, two
# information lines (waterfall off, speed Normal), and as its last line
# "ratio: <median SSA / median bare>" (goal: at most 1.3).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j3 --target bench_ssa_charts >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build_dir/bench/bench_ssa_charts" "$@"
