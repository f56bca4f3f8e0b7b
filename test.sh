#!/usr/bin/env bash
# Installs what is missing, builds the test build (sanitizers on) and runs the whole suite through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build_dir=build/test
# -g1: line tables for the sanitizers' reports, a fraction of the full debug info to write and link.
# Shared layers: one copy of each layer instead of one inside every test binary.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Debug -DTOLVEX_BUILD_TESTS=ON -DTOLVEX_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DTOLVEX_SHARED_LAYERS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" "$@"
