#!/usr/bin/env bash
# Start-up benchmark: builds bench_startup in the release build and runs it. The parent alternates the
# bare chart window and the real start-up (at least 7 runs each, offscreen) and prints the medians;
# its last two lines are "first-paint ratio: <x>" and "rss ratio: <y>" (app/bare), and it exits
# non-zero when either exceeds 1.5. With a display (DISPLAY set) the same runs on X are printed first,
# for information. Extra arguments go to bench_startup; without --runs it alternates 15 runs: single
# runs scatter widely (a process start is known to a clock tick, 10 ms, and the machine's speed
# varies from run to run), and the medians settle only with the numbers.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j4 --target bench_startup >/dev/null
args=("$@")
if [[ " $* " != *" --runs "* ]]; then
  args+=(--runs 15)
fi
if [[ -n "${DISPLAY:-}" ]]; then
  args+=(--xcb-info)
fi
exec "$build_dir/bench/bench_startup" "${args[@]}"
