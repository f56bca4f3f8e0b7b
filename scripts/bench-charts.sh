#!/usr/bin/env bash
# Chart benchmark: builds bench_charts in the release build and runs it offscreen (unless a platform
# is set). It prints the median ms per sweep of four PR chart views and of four bare chart views, two
# information lines, and as its last line "ratio: <median PR / median bare>" (goal: at most 1.2).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j4 --target bench_charts >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build_dir/bench/bench_charts" "$@"
