#!/usr/bin/env bash
# One fuzz build (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and a short
# run of every target, so that a target that no longer links or crashes at once is noticed
# before anyone fuzzes for long. Any finding fails the script.
#   scripts/fuzz-smoke.sh [SECONDS]      seconds per target (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
targets=$(sed -n 's/^set(FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt)
[ -n "$targets" ] || { echo "no fuzz targets found in fuzz/CMakeLists.txt" >&2; exit 2; }

bash scripts/install-deps.sh clang
CXX=clang++ cmake -S . -B build-fuzz -DMISSIONGEN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "${JOBS:-2}" --target $(printf 'fuzz_%s ' $targets)

failed=()
for target in $targets; do
  FUZZ_BUILD=0 bash scripts/fuzz.sh "$target" "$seconds" || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/findings/)" >&2
  exit 1
fi
echo "every fuzz target ran $seconds s without a finding"
