#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing. Further
# package names given as arguments are installed the same way.
set -euo pipefail
# librsvg2-bin, chromium and libpng-dev serve the picture tests, libbenchmark-dev the benchmarks.
needed=(g++ cmake make libgtest-dev nlohmann-json3-dev libcli11-dev librsvg2-bin chromium libpng-dev libbenchmark-dev
        "$@")
missing=()
for pkg in "${needed[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
