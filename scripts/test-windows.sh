#!/usr/bin/env bash
# The Windows test: cross-builds the program and its tests with MinGW-w64 and runs them
# under Wine (the whole suite, in parallel, with the same missions as the Linux build for
# fixed seeds), runs the example on every map and checks the files it writes, runs a
# mission and an installation folder with non-ASCII names through the converter call and
# path arguments with non-ASCII names through the program, reads an 8-bit config.ini
# under a Russian system locale (code page 1251), shows non-ASCII names on a console (a
# terminal made by script), checks the messages a player meets (the files written, a
# missing config.ini, a wrong or half-quoted il2_path, percent signs, a name too long,
# converter faults, UTF-16 settings), and builds the release zip, checks its contents, its
# icon and version information and its settings page command, and runs it. Wine uses a
# prefix inside build-windows/, never ~/.wine, and its server is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
# locales: the sources of the Russian locale, for a system that has not built it.
bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 wine googletest locales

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
# One Wine server for the whole run. By default a server quits a few seconds after its last
# program, and a program that starts just then can die without a word, which failed a test
# at random. The first program sets the prefix up; once its server has quit, a persistent one
# takes over until stop_wine. Its first program starts Wine's own services, which live as
# long as the server and keep the output they were started with: here, none, so that no
# later caller waits for the end of an output they hold open.
run_windows cmd /c exit
wineserver -w
wineserver -p
run_windows cmd /c exit >/dev/null 2>&1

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

# A Russian Windows, whose ANSI code page is 1251: Wine takes its system locale from the
# Unix one, which is built here when the system lacks it.
russian=(LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8)
if ! locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; then
  [ -d build-windows/locales/ru_RU.UTF-8 ] || {
    mkdir -p build-windows/locales
    localedef -i ru_RU -f UTF-8 build-windows/locales/ru_RU.UTF-8
  }
  russian+=(LOCPATH="$root/build-windows/locales")
fi
run_russian() { env "${russian[@]}" sh "$root/cmake/run-under-wine.sh" "$@" </dev/null; }
env "${russian[@]}" MISSIONGEN_TEST_ANSI_CODE_PAGE=1251 sh cmake/run-under-wine.sh build-windows/missiongen_tests.exe \
  --gtest_filter='SettingsText.EightBitTextIsReadInTheSystemsCodePage' </dev/null >build-windows/russian-tests.txt 2>&1 ||
  fail "8-bit text under code page 1251: $(cat build-windows/russian-tests.txt)"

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

# An 8-bit config.ini saved by Notepad ("ANSI") on a Russian system: read in code page 1251,
# not 1252, its mission name names the files.
folder=$run_dir/cp1251
rm -rf "$folder"
mkdir -p "$folder"
cp -r examples/templates examples/IL-2 "$folder"/
sed 's/^mission_name = .*/mission_name = Миссия/' examples/config.ini | iconv -f UTF-8 -t CP1251 >"$folder/config.ini"
(cd "$folder" && run_russian "$root/build-windows/missiongen.exe" >console.txt 2>&1) ||
  fail "the cp1251 settings failed: $(cat "$folder/console.txt")"
out="$folder/IL-2/data/Multiplayer/Cooperative/Миссия"
check_output "$out.mission" "$out.eng"
grep -q "Миссия" "$out.eng.utf8" || fail "the labels do not carry the cp1251 mission name"
echo "an 8-bit config.ini under code page 1251: Миссия.mission written"

# A console shows names beyond ASCII as they are: in a terminal (one made by script, wide
# enough for a path on one line) Wine's console passes on what the program writes to it.
folder=$run_dir/console
rm -rf "$folder"
mkdir -p "$folder/Мои_игры/data/Multiplayer/Cooperative"
cp -r examples/templates "$folder"/
sed 's/^il2_path = .*/il2_path = Мои_игры/' examples/config.ini >"$folder/config.ini"
(cd "$folder" && script -qec "stty cols 400; sh '$root/cmake/run-under-wine.sh' '$root/build-windows/missiongen.exe' </dev/null" \
  /dev/null </dev/null >terminal.txt 2>&1) || fail "the run on a console failed: $(cat "$folder/terminal.txt")"
# The terminal's escapes and CRs out.
sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$folder/terminal.txt" | tr -d '\r' >"$folder/shown.txt"
grep -qF 'Мои_игры\data\Multiplayer\Cooperative\Generated_mission.mission' "$folder/shown.txt" ||
  fail "the console shows: $(tail -n 4 "$folder/shown.txt")"
echo "a console shows the non-ASCII folder of the files written as it is"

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
# Each case: a name, a sed edit of good.ini, and what the error output holds.
while IFS='|' read -r name edit expected; do
  sed -e "$edit" "$folder/good.ini" >"$folder/config.ini"
  expect_failure "$name" "$expected"
done <<'CASES'
a half-quoted il2_path|s/^il2_path = .*/il2_path = "C:\\Игры\\IL-2 Stürmovik/|Error: setting "il2_path" in section [DEFAULT]: ""C:\Игры\IL-2 Stürmovik" starts with a double quote but does not end with one; write the path without quotes, or with one at each end
a Windows variable|s/^il2_path = .*/il2_path = %ProgramFiles%\\IL-2/|Error: setting "il2_path" in section [DEFAULT]: "%ProgramFiles%" is a Windows variable, which the settings do not expand: write the folder it stands for instead
a lone percent sign|s/^mission_name = .*/mission_name = 100% real/|Error: setting "mission_name" in section [DEFAULT]: a % in a value must be written %%, as in "100%% real"
CASES
sed "s/^mission_name = .*/mission_name = $(printf 'n%.0s' {1..300})/" "$folder/good.ini" >"$folder/config.ini"
expect_failure "a 300-character name" ' is 300 characters long; with ".mission" a file name may have at most 255, so this one at most 247'
cp "$folder/good.ini" "$folder/config.ini"
# Started in a folder without config.ini (as administrator: System32), the folder is named.
mkdir -p "$folder/elsewhere"
shown_folder="Z:$(realpath "$folder/elsewhere" | tr / '\\')"
(cd "$folder/elsewhere" && run_windows "$root/build-windows/missiongen.exe" >console.txt 2>errors.txt) &&
  fail "a run without config.ini succeeded"
grep -qF "Error: settings file \"$shown_folder\\config.ini\" not found: the generator reads it from the folder it starts in, \"$shown_folder\"" \
  "$folder/elsewhere/errors.txt" || fail "a run without config.ini: $(cat "$folder/elsewhere/errors.txt")"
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
# Its folder missing too: Windows says only "The directory name is invalid".
rm -r "$installation/bin"
(cd "$folder" && run_windows "$root/build-windows/missiongen.exe" >console.txt 2>&1) || fail "a missing converter folder changed the status"
grep -qF 'Could not start the converter "C:\Игры\IL-2 Stürmovik\bin\resaver\MissionResaver.exe": its folder "C:\Игры\IL-2 Stürmovik\bin\resaver" does not exist' \
  "$folder/console.txt" || fail "a missing converter folder: $(cat "$folder/console.txt")"
echo "a missing config.ini, a wrong or half-quoted il2_path, a Windows variable, a lone %, a name too long, UTF-16 settings, a failing and a missing converter and its missing folder: each named"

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

# The program's icon and version information, as Explorer shows them: resources of the
# types icon (3), icon group (e), version (10) and manifest (18), and the project's version.
resource_types=$(x86_64-w64-mingw32-objdump -p "$release/missiongen.exe" | sed -n '/The .rsrc Resource Directory/,$p' |
  sed -nE 's/^[0-9a-f]+   Entry: ID: 0x0*([0-9a-f]+),.*/\1/p' | tr '\n' ' ')
[ "$resource_types" = "3 e 10 18 " ] || fail "missiongen.exe holds the resource types $resource_types"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
strings -el "$release/missiongen.exe" | grep -A1 -x FileVersion | grep -qx "$version" ||
  fail "missiongen.exe has no FileVersion $version"
echo "release: missiongen.exe carries its icon and version $version"

# Settings page.cmd when the page cannot start (no config.ini): the message stays, and the
# window waits for a key (pause, which reads the end of its input here at once).
cmd_folder=build-windows/release-without-settings
rm -rf "$cmd_folder"
cp -r "$release" "$cmd_folder"
rm "$cmd_folder/config.ini"
(cd "$cmd_folder" && run_windows cmd /c "Settings page.cmd" >cmd.txt 2>&1) || true
console_has "$cmd_folder/cmd.txt" 'Error: settings file "' && grep -q "Press any key" "$cmd_folder/cmd.txt" ||
  fail "Settings page.cmd without config.ini shows: $(cat "$cmd_folder/cmd.txt")"
echo "Settings page.cmd: an error stays on screen until a key is pressed"

# The settings page: the release serves it and answers with the settings.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
(cd "$release" && exec sh "$root/cmake/run-under-wine.sh" ./missiongen.exe serve --port "$port" </dev/null >serve.txt 2>&1) &
python3 tests/serve/page_answers.py "$release/serve.txt" || fail "the settings page did not answer"
kill $! 2>/dev/null || true
