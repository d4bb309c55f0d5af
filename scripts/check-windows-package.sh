#!/usr/bin/env bash
# Checks the contents of the Windows zip, unpacked or staged in FOLDER, as a player meets
# them: the files a player opens are there under names Windows opens, with CR LF line
# ends; no empty folder but the mission folders; the read-me names no file the folder
# lacks and points at no developer documents; the settings page's command keeps its window
# open on an error; the shipped config.ini writes into a mission folder that is there.
# Usage: check-windows-package.sh FOLDER
set -euo pipefail
folder=$1
faults=0
fault() {
  echo "check-windows-package: $*" >&2
  faults=$((faults + 1))
}

for name in missiongen.exe "Settings page.cmd" README.txt LICENSE.txt config.ini templates IL-2; do
  [ -e "$folder/$name" ] || fault "$name is missing"
done
for name in README.md LICENSE docs scripts; do
  [ ! -e "$folder/$name" ] || fault "$name is a developer's file"
done

# Every text a player opens in Notepad: every line end CR LF.
while IFS= read -r -d '' text; do
  lf=$(tr -cd '\n' <"$text" | wc -c)
  crlf=$(grep -c $'\r$' "$text" || true)
  [ "$lf" -gt 0 ] && [ "$lf" -eq "$crlf" ] || fault "${text#"$folder"/}: $lf line ends, $crlf of them CR LF"
done < <(find "$folder" -type f \( -iname '*.txt' -o -iname '*.ini' -o -iname '*.cmd' -o -iname '*.bat' \) -print0)

# An empty folder looks as if something were missing, unless missions go into it.
while IFS= read -r -d '' empty; do
  case "${empty#"$folder"/}" in
    IL-2/data/Missions | IL-2/data/Multiplayer/Cooperative | IL-2/data/Multiplayer/Dogfight) ;;
    *) fault "empty folder ${empty#"$folder"/}" ;;
  esac
done < <(find "$folder" -mindepth 1 -type d -empty -print0)

# The read-me: no links, no developer's documents, and every file or folder of this
# folder that it names is there. MissionResaver.exe is the game's own.
readme=$folder/README.txt
if [ -f "$readme" ]; then
  ! grep -nE '\]\(|https?:|docs[/\\]|\.md\b|bash |\.\./build' "$readme" || fault "README.txt links to what the zip lacks"
  while IFS= read -r name; do
    [ "$name" = MissionResaver.exe ] && continue
    # A name with blanks ("Settings page.cmd") is matched by its last word.
    [ -n "$(find "$folder" \( -name "$name" -o -name "* $name" \) -print -quit)" ] ||
      fault "README.txt names $name, which the zip lacks"
  done < <(grep -oE '[A-Za-z0-9_.-]+\.(txt|ini|exe|cmd|bat|md)\b' "$readme" | sort -u)
  # Paths into this folder: their folders are there (the file at the end may be one a
  # run writes).
  while IFS= read -r path; do
    path=${path//\\//}
    case "$path" in *.*) path=${path%/*} ;; esac
    [ -d "$folder/$path" ] || fault "README.txt names the folder $path, which the zip lacks"
  done < <(grep -oE '(^|[ "])(IL-2|templates)(\\[A-Za-z0-9_. -]*[A-Za-z0-9_.-])*' "$readme" | sed -E 's/^[ "]//' | sort -u)
  # What a player asks first: the settings page, where each game type's missions go and
  # which to pick alone, where a Steam installation lies, and what create_msbin is for.
  for topic in '"Settings page.cmd"' 'data\Missions' 'data\Multiplayer\Cooperative' 'data\Multiplayer\Dogfight' \
    'alone, choose single' 'steamapps\common' 'create_msbin = 1 runs'; do
    grep -qF "$topic" "$readme" || fault "README.txt never says $topic"
  done
fi

# Double-clicked, a command's window closes when it ends: on an error it waits for a key,
# so that the message can be read.
cmd_file="$folder/Settings page.cmd"
if [ -f "$cmd_file" ]; then
  grep -qiE '^if %errorlevel% neq 0 pause'$'\r''?$' "$cmd_file" ||
    fault "Settings page.cmd closes its window on an error before its message is read"
fi

# The shipped settings write into a mission folder of the package.
il2_path=$(sed -n 's/^il2_path *= *\(.*\)\r$/\1/p' "$folder/config.ini")
game_type=$(sed -n 's/^game_type *= *\(.*\)\r$/\1/p' "$folder/config.ini")
case "$game_type" in
  single) mission_folder=data/Missions ;;
  cooperative) mission_folder=data/Multiplayer/Cooperative ;;
  dogfight) mission_folder=data/Multiplayer/Dogfight ;;
  *) mission_folder=unknown ;;
esac
[ -d "$folder/${il2_path//\\//}/$mission_folder" ] || fault "config.ini writes into $il2_path/$mission_folder, which the zip lacks"

[ "$faults" -eq 0 ] || exit 1
echo "check-windows-package: $folder holds what a player needs"
