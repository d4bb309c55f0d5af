#!/usr/bin/env bash
# Builds the Windows release: the stripped Release missiongen.exe, cross-built with
# MinGW-w64, with what a player needs (scripts/stage-windows-package.sh: Settings page.cmd, the player's
# README.txt, LICENSE.txt, a ready config.ini, the templates and the mission folders of an
# installation), in dist/missiongen-<version>-windows-x64.zip, after checking its contents.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix googletest

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  "${launcher[@]}" >/dev/null
cmake --build build-windows -j "$(nproc)" --target missiongen
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)

name=missiongen-$version-windows-x64
stage=build-windows/package/$name
rm -rf build-windows/package
mkdir -p "$stage" dist
x86_64-w64-mingw32-strip -o build-windows/missiongen-stripped.exe build-windows/missiongen.exe
bash scripts/stage-windows-package.sh "$stage" build-windows/missiongen-stripped.exe
bash scripts/check-windows-package.sh "$stage"
rm -f "dist/$name.zip"
(cd build-windows/package && cmake -E tar cf "../../dist/$name.zip" --format=zip "$name")
echo "dist/$name.zip"
