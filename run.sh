#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the application.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
build_dir=build/release
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOLVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
exec "$build_dir/app/TolvexVL" "$@"
