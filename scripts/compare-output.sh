#!/usr/bin/env bash
# Compares the missions two builds of the generator write: every shipped map, every game
# type, four scenario pairs and three seeds, AI flights on. Prints each case whose mission,
# labels (creation time masked) or console (mission code aside, output folder masked) differ,
# then a count.
#   bash scripts/compare-output.sh OLD/missiongen NEW/missiongen
set -u
old=$(realpath "$1"); new=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/." "$work/"
runs=0; differing=0
for map in Stalingrad Moscow Kuban Rhineland Arras Prokhorovka; do
  for game_type in cooperative dogfight single; do
    for scenarios in "0 0" "1 2" "3 5" "2 1"; do
      set -- $scenarios
      sed -e "s/^map = .*/map = $map/" -e "s/^game_type = .*/game_type = $game_type/" \
          -e "s/^scenario_allied = .*/scenario_allied = $1/" -e "s/^scenario_axis = .*/scenario_axis = $2/" \
          -e "s/^ai_flights = .*/ai_flights = True/" "$root/examples/config.ini" > "$work/config.ini"
      for seed in 1 2 3; do
        for build in old new; do
          rm -rf "$work/out_$build"; mkdir "$work/out_$build"
          (cd "$work" && "${!build}" --seed "$seed" --out "out_$build" > "console_$build" 2>&1; echo "status $?" >> "console_$build")
          grep -v "Mission code" "$work/console_$build" | sed "s/out_$build/out/g" > "$work/console_$build.kept"
          for labels in "$work/out_$build"/*.eng; do
            [ -f "$labels" ] || continue
            iconv -f UTF-16LE -t UTF-8 "$labels" | sed -E 's/Mission created: [0-9: -]+/Mission created: -/' > "$labels.txt"
            rm "$labels"
          done
        done
        runs=$((runs + 1))
        if ! diff -r "$work/out_old" "$work/out_new" > /dev/null || ! diff "$work/console_old.kept" "$work/console_new.kept" > /dev/null; then
          differing=$((differing + 1)); echo "differs: $map $game_type scenarios $scenarios seed $seed"
        fi
      done
    done
  done
done
echo "runs: $runs, differing: $differing"
[ "$differing" -eq 0 ]
