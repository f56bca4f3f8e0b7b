#!/usr/bin/env bash
# Start-up benchmark: builds bench_startup in the release build and runs it. The parent alternates the
# bare chart window and the real start-up (at least 7 runs each, offscreen) and prints the medians;
# its last two lines are "first-paint ratio: <x>" and "rss ratio: <y>" (app/bare), and it exits
# non-zero when either exceeds 1.5. With a display (DISPLAY set) the same runs on X are printed first,
# for information. Extra arguments go to bench_startup; without --runs it alternates 31 runs (about
# two minutes, most of it the children's 2 s idle): single runs scatter widely (a process start is
# known to a clock tick, 10 ms, and the speed of this kind of machine changes from run to run, its
# processors often falling into a fast and a slow group), so a median of few runs can land in either
# group and the ratio of two such medians swings by a tenth or more from one script run to the next;
# the medians settle only with the numbers.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF -DTOLVEX_BUILD_BENCH=ON >/dev/null
cmake --build "$build_dir" -j4 --target bench_startup >/dev/null
args=("$@")
if [[ " $* " != *" --runs "* ]]; then
  args+=(--runs 31)
fi
if [[ -n "${DISPLAY:-}" ]]; then
  args+=(--xcb-info)
fi
exec "$build_dir/bench/bench_startup" "${args[@]}"
