#!/usr/bin/env bash
# Builds the generator and runs it on the shipped example (examples/config.ini).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target missiongen
cd examples && ../build/missiongen
