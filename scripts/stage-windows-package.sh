#!/usr/bin/env bash
# Fills FOLDER with what the Windows zip holds for a player: the program EXE (copied as
# missiongen.exe), "Settings page.cmd" to double-click for the settings page, the player's
# README.txt, LICENSE.txt and a ready config.ini, all with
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
# A second entry to double-click: the settings page in the browser. When the program stops
# with an error (no config.ini, the port taken by a page already open), the window stays
# open with the message until a key is pressed.
printf '%s\r\n' '@echo off' 'cd /d "%~dp0"' 'missiongen.exe serve --open' 'if %errorlevel% neq 0 pause' \
  >"$stage/Settings page.cmd"
cp -r examples/templates "$stage"/
# Only the folders missions are written into: an empty bin\resaver would look as if the
# converter were missing.
for folder in data/Missions data/Multiplayer/Cooperative data/Multiplayer/Dogfight; do
  mkdir -p "$stage/IL-2/$folder"
done
