#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
#   install-deps.sh            what building, running and testing need (scripts/test.sh)
#   install-deps.sh --run      only what building and running the program needs (scripts/example.sh)
# Further package names given as arguments are installed the same way.
set -euo pipefail
# Building and running the program; libcpp-httplib-dev serves the settings page.
needed=(g++ cmake make pkg-config nlohmann-json3-dev libcli11-dev libxxhash-dev libcpp-httplib-dev)
if [ "${1:-}" = "--run" ]; then
  shift
else
  # The tests; librsvg2-bin, chromium and libpng-dev serve the picture tests, chromium-driver
  # and python3-selenium the settings page's browser test, libbenchmark-dev the benchmarks.
  needed+=(libgtest-dev librsvg2-bin chromium chromium-driver python3-selenium libpng-dev libbenchmark-dev)
fi
needed+=("$@")
missing=()
for pkg in "${needed[@]}"; do
  dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
