#!/usr/bin/env bash
# The Windows zip's contents, staged with a stand-in program: what a player needs passes
# the package check, and each fault planted in a copy is caught by it.
# Usage: windows_package_test.sh WORK_FOLDER (run from the project root)
set -euo pipefail
work=$1
rm -rf "$work"
mkdir -p "$work"
printf 'MZ stand-in\n' >"$work/program.exe"
bash scripts/stage-windows-package.sh "$work/stage" "$work/program.exe"
bash scripts/check-windows-package.sh "$work/stage"

failed=0
# Each case: a name, a change made to a fresh copy, and a part of the message expected.
plant() {
  local name=$1 change=$2 expected=$3 copy=$work/$1
  rm -rf "$copy"
  cp -r "$work/stage" "$copy"
  (cd "$copy" && eval "$change")
  local output
  if output=$(bash scripts/check-windows-package.sh "$copy" 2>&1); then
    echo "not caught: $name" >&2
    failed=1
  elif [[ $output != *"$expected"* ]]; then
    echo "$name: expected \"$expected\", got: $output" >&2
    failed=1
  fi
}
plant lf-config "sed -i 's/\r$//' config.ini" "config.ini: "
plant lf-readme "sed -i '3s/\r$//' README.txt" "README.txt: "
plant empty-converter-folder "mkdir -p IL-2/bin/resaver" "empty folder IL-2/bin/resaver"
plant developer-readme "touch README.md" "README.md is a developer's file"
plant licence-without-extension "mv LICENSE.txt LICENSE" "LICENSE.txt is missing"
plant link-to-docs "printf 'See docs/usage.md\r\n' >>README.txt" "README.txt links to what the zip lacks"
plant missing-file "printf 'Open night.ini\r\n' >>README.txt" "README.txt names night.ini"
plant missing-folder "printf 'See IL-2\\\\data\\\\Swf\\\\x.txt\r\n' >>README.txt" "names the folder IL-2/data/Swf"
plant cmd-without-pause "sed -i '/pause/d' 'Settings page.cmd'" "Settings page.cmd closes its window"
plant no-cmd "rm 'Settings page.cmd'" "Settings page.cmd is missing"
plant readme-without-page "sed -i 's/Settings page.cmd/the page/g' README.txt" 'README.txt never says "Settings page.cmd"'
plant readme-without-steam "sed -i 's/steamapps/apps/g' README.txt" 'README.txt never says steamapps'
plant no-mission-folder "rm -r IL-2/data/Multiplayer/Cooperative" "config.ini writes into IL-2"
[ "$failed" -eq 0 ]
echo "windows_package_test: the package check passes the staged package and catches every planted fault"
