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
# A failing test's output can be long; its failure lines (with the warnings just before them) are
# repeated at the end, where a shortened log still shows them.
if ! ctest --output-on-failure -j"$(nproc)" "$@"; then
    echo
    echo "Failures in short:"
    grep -hE -B3 -A1 '^(FAIL!|QFATAL|XPASS)|ERROR: [A-Za-z]+Sanitizer|runtime error:' Testing/Temporary/LastTest.log || true
    exit 8
fi
