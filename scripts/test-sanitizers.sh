#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs
# all tests, the replay of the fuzz corpus included. Any report fails the run. Arguments go
# to CMake, for example -DMISSIONGEN_WERROR=ON to stop at any of clang's warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh clang
jobs=${JOBS:-2}
cmake -S . -B build-sanitize -DMISSIONGEN_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  "$@" >/dev/null
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The check of hundreds of generated missions against the maps' facts runs in the other
# builds; under the sanitizers it would take most of an hour and find no memory fault the
# matrix and the dry-run tests do not.
# SKIP_TESTS (a CTest pattern) leaves out more: CI runs the browser tests once, elsewhere.
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E "${SKIP_TESTS:-^ExampleMissions\.StandOnTheRealMaps}"
