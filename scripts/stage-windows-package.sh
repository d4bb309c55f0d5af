#!/usr/bin/env bash
# Fills FOLDER with what the Windows zip holds for a player: the program EXE (copied as
# missiongen.exe), the player's README.txt, LICENSE.txt and a ready config.ini, all with
# the CR LF line ends Notepad expects, the example templates and a stand-in for the
# simulator's folder holding the mission folders the game types write into.
# Usage: stage-windows-package.sh FOLDER EXE
set -euo pipefail
cd "$(dirname "$0")/.."
stage=$1
program=$2

# Text for Windows: every line end CR LF, whatever the source has.
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"; }

rm -rf "$stage"
mkdir -p "$stage"
cp "$program" "$stage/missiongen.exe"
crlf docs/windows-readme.txt "$stage/README.txt"
crlf LICENSE "$stage/LICENSE.txt"
crlf examples/config.ini "$stage/config.ini"
cp -r examples/templates "$stage"/
# Only the folders missions are written into: an empty bin\resaver would look as if the
# converter were missing.
for folder in data/Missions data/Multiplayer/Cooperative data/Multiplayer/Dogfight; do
  mkdir -p "$stage/IL-2/$folder"
done
