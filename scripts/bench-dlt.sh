#!/usr/bin/env bash
# Test-class chart benchmark: builds bench_dlt in the release build and runs it offscreen (unless a
# platform is set). It prints the median ms per sweep of four test-class chart views fed by the real
# data scan and of four bare chart views, an information line for 10,000-point sweeps, and as its
# last line "ratio: <median DLT / median bare>" (goal: at most 1.3).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j"${BENCH_JOBS:-3}" --target bench_dlt >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build_dir/bench/bench_dlt" "$@"
