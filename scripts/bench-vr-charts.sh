#!/usr/bin/env bash
# VR chart benchmark: builds bench_vr_charts in the release build and runs it offscreen (unless a
# platform is set). It prints the median ms per sweep of four VR chart views with stored traces and
# of four bare chart views, one information line (DTF), and as its last line
# "ratio: <median VR / median bare>" (goal: at most 1.2).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j3 --target bench_vr_charts >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build_dir/bench/bench_vr_charts" "$@"
