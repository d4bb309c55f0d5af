#!/usr/bin/env bash
# Fails when a file in src/ or tests/ includes a project header from a folder above its own
# in the layer order below (docs/architecture.md shows it). A folder missing from the order
# fails too, so that a new folder is placed in it on purpose.
#   bash scripts/check-layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first; folders on one line form one layer and may include each other. A test
# folder stands where the source folder of its name stands.
layers=(
  "base geometry platform"
  "mission_text"
  "data"
  "mission_model"
  "files"
  "compose"
  "review"
  "settings"
  "pipeline"
  "commands"
  "serve"
  "program"
)
# tests/support/ holds what several test folders share (fixtures that run the whole
# program among them): every test folder may include it, and it may include every layer.
support=support

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

status=0
checked=0
while IFS= read -r -d '' file; do
  relative=${file#*/}
  folder=${relative%%/*}
  # Files directly in tests/ are shared test support too; src/main.cpp stands above all.
  [ "$folder" = "$relative" ] && continue
  [ "$folder" = "$support" ] && [ "${file%%/*}" = tests ] && continue
  if [ -z "${rank[$folder]+set}" ]; then
    echo "$file: folder \"$folder\" has no place in the layer order of scripts/check-layers.sh"
    status=1
    continue
  fi
  checked=$((checked + 1))
  while IFS= read -r included; do
    [ "$included" = "$support" ] && [ "${file%%/*}" = tests ] && continue
    if [ -z "${rank[$included]+set}" ]; then
      echo "$file: includes \"$included/\", a folder with no place in the layer order"
      status=1
    elif [ "${rank[$included]}" -gt "${rank[$folder]}" ]; then
      echo "$file: includes \"$included/\", a folder above \"$folder/\""
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/p' "$file" | sort -u)
done < <(find src tests -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

if [ "$status" -eq 0 ]; then echo "Layers: $checked files, no include points upwards"; fi
exit "$status"
