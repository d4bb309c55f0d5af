#!/usr/bin/env bash
# The Windows test: cross-builds the program and its tests with MinGW-w64 and runs them
# under Wine (the whole suite, in parallel, with the same missions as the Linux build for
# fixed seeds), runs the example on every map and checks the files it writes, runs a
# mission and an installation folder with non-ASCII names through the converter call and
# path arguments with non-ASCII names through the program, checks the messages a player
# meets (the files written, a wrong il2_path, converter faults, UTF-16 settings), and
# builds the release zip, checks its contents and runs it. Wine uses a prefix inside build-windows/, never
# ~/.wine, and its server is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 wine googletest

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

# The Linux build's missions, to compare the Windows build's with. Reuses the folder and
# the settings of scripts/test.sh when it ran first.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build -j "$jobs" --target sample_missions
rm -rf build-windows/linux-missions
build/sample_missions write build-windows/linux-missions

export WINEPREFIX=$root/build-windows/wineprefix
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine hands the program its arguments in the Unix locale's character set.
export LC_ALL=C.UTF-8
stop_wine() { if [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi; }
trap stop_wine EXIT
run_windows() { sh "$root/cmake/run-under-wine.sh" "$@" </dev/null; }

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DMISSIONGEN_WERROR=ON -DMISSIONGEN_REFERENCE_MISSIONS="$root/build-windows/linux-missions" "${launcher[@]}" \
  >/dev/null
cmake --build build-windows -j "$jobs"
# Left out here, and run by the Linux build only: the tests that start the built program
# through a POSIX shell (command line, mission tools, hostile folders), the check of the
# example missions with the maps' own checker (a Python script), and those that pin the POSIX wording
# of the system's reasons for file faults, which Windows words differently.
posix_only='^(CommandLine|ToolCommands|ProgramPaths|HostileFolders|ExampleMissions|ConsoleLevels|WrongCalls|StaleFiles)\.|GivesTheSystemsReason|GiveTheSystemsReason|^SettingsFile\.'
ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 900 -E "$posix_only"

fail() {
  echo "test-windows: $*" >&2
  exit 1
}

# Every line end of a text is CR LF.
check_crlf() {
  local lf crlf
  lf=$(tr -cd '\n' <"$1" | wc -c)
  crlf=$(grep -c $'\r$' <"$1" || true)
  [ "$lf" -gt 0 ] && [ "$lf" -eq "$crlf" ] || fail "$2: $lf line ends, $crlf of them CR LF"
}

# A mission text ending in the footer, and UTF-16LE labels with their byte-order mark.
check_output() {
  local mission=$1 labels=$2
  [ -f "$mission" ] || fail "no file $mission"
  [ -f "$labels" ] || fail "no file $labels"
  check_crlf "$mission" "$mission"
  [ "$(tail -c 13 "$mission")" = "# end of file" ] || fail "$mission does not end with its footer"
  [ "$(head -c 2 "$labels" | od -An -tx1 | tr -d ' ')" = "fffe" ] || fail "$labels has no UTF-16LE byte-order mark"
  iconv -f UTF-16LE -t UTF-8 "$labels" >"$labels.utf8" || fail "$labels is not UTF-16LE"
  check_crlf "$labels.utf8" "$labels"
}

# The example, as shipped, once for every map.
run_dir=build-windows/example-runs
rm -rf "$run_dir"
for map in Moscow Stalingrad Kuban Rhineland Arras Prokhorovka; do
  folder=$run_dir/$map
  mkdir -p "$folder"
  cp -r examples/config.ini examples/templates examples/IL-2 "$folder"/
  sed -i "s/^map = .*/map = $map/" "$folder/config.ini"
  if [ "$map" = Arras ]; then
    sed -i 's/^country_allied = .*/country_allied = Great Britain WW1/; s/^country_axis = .*/country_axis = Germany WW1/' \
      "$folder/config.ini"
  fi
  (cd "$folder" && run_windows "$root/build-windows/missiongen.exe" >console.txt) ||
    fail "the example on $map failed: $(cat "$folder/console.txt")"
  out=$folder/IL-2/data/Multiplayer/Cooperative/Generated_mission
  check_output "$out.mission" "$out.eng"
  echo "example on $map: files written and checked"
done

# The console without CR: the program's text-mode output ends its lines with CR LF.
console_of() { tr -d '\r' <"$1"; }
# The console holds these lines.
console_has() { [[ "$(console_of "$1")" == *"$2"* ]]; }

# A player's names beyond ASCII: a config.ini in UTF-8 with a byte-order mark, the way
# Notepad saves it, an installation folder on drive C in quotes, as "Copy as path" gives
# it, with a trailing separator, and the stand-in converter recording what it is handed.
installation="$WINEPREFIX/drive_c/Игры/IL-2 Stürmovik"
folder=$run_dir/non-ascii
rm -rf "$installation" "$folder"
mkdir -p "$installation/bin/resaver" "$installation/data/Multiplayer/Cooperative" "$folder"
cp build-windows/stand_in_converter.exe "$installation/bin/resaver/MissionResaver.exe"
cp -r examples/templates "$folder"/
{
  printf '\xEF\xBB\xBF'
  sed -e 's/^il2_path = .*/il2_path = "C:\\Игры\\IL-2 Stürmovik\\"/' -e 's/^mission_name = .*/mission_name = Миссия_é/' \
    -e 's/^create_msbin = .*/create_msbin = 1/' examples/config.ini
} >"$folder/config.ini"
(cd "$folder" && run_windows "$root/build-windows/missiongen.exe" >console.txt) ||
  fail "the run with non-ASCII names failed: $(cat "$folder/console.txt")"
out="$installation/data/Multiplayer/Cooperative/Миссия_é"
check_output "$out.mission" "$out.eng"
grep -q "Миссия_é" "$out.eng.utf8" || fail "the labels do not carry the mission name"
expected='C:\Игры\IL-2 Stürmovik\bin\resaver
[-t]
[-d]
[C:\Игры\IL-2 Stürmovik\data]
[-f]
[C:\Игры\IL-2 Stürmovik\data\Multiplayer\Cooperative\Миссия_é.mission]'
[ "$(cat "$installation/bin/resaver/called.txt")" = "$expected" ] ||
  fail "the converter was handed: $(cat "$installation/bin/resaver/called.txt")"
grep -qF 'MissionResaver.exe -t -d "C:\Игры\IL-2 Stürmovik\data" -f "C:\Игры\IL-2 Stürmovik\data\Multiplayer\Cooperative\Миссия_é.mission"' \
  "$folder/console.txt" || fail "the console shows: $(cat "$folder/console.txt")"
console_has "$folder/console.txt" 'Files written:
  C:\Игры\IL-2 Stürmovik\data\Multiplayer\Cooperative\Миссия_é.mission
  C:\Игры\IL-2 Stürmovik\data\Multiplayer\Cooperative\Миссия_é.eng' || fail "the closing lines do not name the files written: $(cat "$folder/console.txt")"
echo "non-ASCII mission name and installation folder: files written and named, converter called with the right paths"

# Path arguments beyond ASCII, as a player types them: the settings, the output folder
# (once with the stray quote that cmd leaves after a trailing backslash), the mission to
# check and the picture to write.
server="$WINEPREFIX/drive_c/Игры/Сервер"
rm -rf "$server" "$WINEPREFIX/drive_c/Игры/Миссии é" "$WINEPREFIX/drive_c/Игры/Миссии 2"
mkdir -p "$server"
cp -r examples/templates "$server"/
sed -e 's/^il2_path = .*/il2_path = C:\\Игры\\IL-2 Stürmovik/' -e 's/^mission_name = .*/mission_name = Ночь_é/' \
  examples/config.ini >"$server/night.ini"
arguments=$run_dir/arguments
mkdir -p "$arguments"
(cd "$arguments" && run_windows "$root/build-windows/missiongen.exe" --config 'C:\Игры\Сервер\night.ini' \
  --out 'C:\Игры\Миссии é' >console.txt) || fail "the run with path arguments failed: $(cat "$arguments/console.txt")"
out="$WINEPREFIX/drive_c/Игры/Миссии é/Ночь_é"
check_output "$out.mission" "$out.eng"
[ "$(console_of "$arguments/console.txt" | tail -n 3)" = 'Files written:
  C:\Игры\Миссии é\Ночь_é.mission
  C:\Игры\Миссии é\Ночь_é.eng' ] || fail "the run with path arguments ends: $(tail -n 3 "$arguments/console.txt")"
(cd "$arguments" && run_windows "$root/build-windows/missiongen.exe" --config 'C:\Игры\Сервер\night.ini' \
  --out 'C:\Игры\Миссии 2\"' >console.txt) || fail "the run into a quoted folder failed: $(cat "$arguments/console.txt")"
[ -f "$WINEPREFIX/drive_c/Игры/Миссии 2/Ночь_é.mission" ] || fail "--out with a stray quote: $(cat "$arguments/console.txt")"
(cd "$arguments" && run_windows "$root/build-windows/missiongen.exe" check 'C:\Игры\Миссии é\Ночь_é.mission' \
  >console.txt) || fail "check of a non-ASCII path failed: $(cat "$arguments/console.txt")"
grep -qF 'C:\Игры\Миссии é\Ночь_é.mission: ' "$arguments/console.txt" ||
  fail "check says: $(cat "$arguments/console.txt")"
(cd "$arguments" && run_windows "$root/build-windows/missiongen.exe" picture 'C:\Игры\Миссии é\Ночь_é.mission' \
  -o 'C:\Игры\Миссии é\Карта é.svg' >console.txt) || fail "picture to a non-ASCII path failed: $(cat "$arguments/console.txt")"
[ -f "$WINEPREFIX/drive_c/Игры/Миссии é/Карта é.svg" ] || fail "no picture: $(cat "$arguments/console.txt")"
echo "non-ASCII path arguments (--config, --out, check FILE, picture -o): reach the system as typed"

# The messages a player meets when something is wrong.
expect_failure() {
  local name=$1 expected=$2
  shift 2
  if (cd "$folder" && run_windows "$root/build-windows/missiongen.exe" "$@" >console.txt 2>errors.txt); then
    fail "$name: the run succeeded: $(cat "$folder/console.txt")"
  fi
  grep -qF "$expected" "$folder/errors.txt" || fail "$name: the error output is: $(cat "$folder/errors.txt")"
}
cp "$folder/config.ini" "$folder/good.ini"
sed -i 's/^il2_path = .*/il2_path = C:\\Игры\\IL-3/' "$folder/config.ini"
expect_failure "a wrong il2_path" 'Error: setting "il2_path" in section [DEFAULT] names the folder "C:\Игры\IL-3", which does not exist ("C:\Игры" holds: IL-2 Stürmovik, '
iconv -f UTF-8 -t UTF-16 "$folder/good.ini" >"$folder/config.ini"
expect_failure "UTF-16 settings" 'save it as UTF-8 or ANSI (in Notepad: File, Save as, Encoding)'
cp "$folder/good.ini" "$folder/config.ini"
# The converter fails, then is missing: both said, the mission written, the status 0.
printf '3\r\nloading the mission\r\nerror: bad block 12\r\n' >"$installation/bin/resaver/answer.txt"
# Converter faults are warnings: on the error output, after the console lines before them.
(cd "$folder" && run_windows "$root/build-windows/missiongen.exe" >console.txt 2>&1) || fail "a failing converter changed the status"
console_has "$folder/console.txt" 'MissionResaver.exe" failed with exit status 3; its last lines:
  loading the mission
  error: bad block 12' || fail "a failing converter: $(cat "$folder/console.txt")"
rm "$installation/bin/resaver/MissionResaver.exe"
(cd "$folder" && run_windows "$root/build-windows/missiongen.exe" >console.txt 2>&1) || fail "a missing converter changed the status"
grep -qF 'Could not start the converter "C:\Игры\IL-2 Stürmovik\bin\resaver\MissionResaver.exe": ' "$folder/console.txt" &&
  grep -qF "  Check that il2_path names the simulator's folder" "$folder/console.txt" ||
  fail "a missing converter: $(cat "$folder/console.txt")"
echo "a wrong il2_path, UTF-16 settings, a failing and a missing converter: each named"

# The release: unpacked, it writes the example mission.
bash scripts/package-windows.sh
zip_file=$(ls dist/missiongen-*-windows-x64.zip)
unpacked=build-windows/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$root/$zip_file")
release=$(ls -d "$unpacked"/missiongen-*)
bash scripts/check-windows-package.sh "$release"
(cd "$release" && run_windows ./missiongen.exe >console.txt) || fail "the unpacked release failed: $(cat "$release/console.txt")"
check_output "$release/IL-2/data/Multiplayer/Cooperative/Generated_mission.mission" \
  "$release/IL-2/data/Multiplayer/Cooperative/Generated_mission.eng"
# Wine shows the Unix root as drive Z.
shown="Z:$(realpath "$release" | tr / '\\')\IL-2\data\Multiplayer\Cooperative\Generated_mission"
[ "$(console_of "$release/console.txt" | tail -n 2)" = "  $shown.mission
  $shown.eng" ] || fail "the release's run ends: $(tail -n 3 "$release/console.txt")"
echo "release $zip_file: contents checked, unpacked, ran, wrote the example mission and named it"

# The settings page: the release serves it and answers with the settings.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$release" && exec sh "$root/cmake/run-under-wine.sh" ./missiongen.exe serve --port "$port" </dev/null >serve.txt 2>&1) &
python3 tests/serve/page_answers.py "$release/serve.txt" || fail "the settings page did not answer"
kill $! 2>/dev/null || true
