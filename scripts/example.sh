#!/usr/bin/env bash
# Builds the generator and runs it on the shipped example (examples/config.ini). Installs
# only what building and running need; scripts/test.sh installs what the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMISSIONGEN_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target missiongen
cd examples && ../build/missiongen
