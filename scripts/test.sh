#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs all tests. Arguments go to CMake, for example
# -DMISSIONGEN_WERROR=ON to stop at any compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMISSIONGEN_TESTS=ON "$@" >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
