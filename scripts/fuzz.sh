#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes one target for a while.
#   scripts/fuzz.sh TARGET [SECONDS]     TARGET: settings labels text merge run mission
# FUZZ_BUILD=0 fuzzes the target as last built. Exits non-zero on a finding.
# Seeds come from the examples; the corpus grows in build-fuzz/corpus/TARGET, findings land
# in build-fuzz/findings/. Add an input worth keeping to fuzz/corpus/TARGET: CTest replays
# that folder on every test run.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}

if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  CXX=clang++ cmake -S . -B build-fuzz -DMISSIONGEN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-fuzz -j 2 --target "fuzz_$target"
fi

seeds=build-fuzz/seeds/$target
corpus=build-fuzz/corpus/$target
mkdir -p "$seeds" "$corpus" build-fuzz/findings
lf() { tr -d '\r'; }
location=examples/templates/Stalingrad_template.mission
generic=examples/templates/CoopTemplate_GENERIC.group
case $target in
  settings)
    cp examples/config.ini "$seeds/config.ini" ;;
  labels)
    cp examples/templates/CoopTemplate_GENERIC.eng examples/templates/Stalingrad_template.eng "$seeds/" ;;
  text)
    # A name line, then a stretch of template that holds it.
    { echo 'Helpers_B'; sed -n 7547,7900p "$location" | lf; } >"$seeds/group"
    { echo 'MCU_Icon'; sed -n 11860,12100p "$generic" | lf; } >"$seeds/block"
    { echo '1426'; sed -n 22677,22760p "$location" | lf; } >"$seeds/index"
    { echo 'line_A_1'; sed -n 22677,22760p "$location" | lf; } >"$seeds/point"
    { printf '<name>\n0:x\n1:<name> <name>\n2:Blue\n'; } >"$seeds/labels" ;;
  merge)
    # Location template, its labels, generic template, its labels, front-line group.
    {
      sed -n 22677,23374p "$location" | lf; echo '#####'
      iconv -f UTF-16 -t UTF-8 examples/templates/Stalingrad_template.eng | lf; echo '#####'
      sed -n 11860,12100p "$generic" | lf; echo '#####'
      iconv -f UTF-16 -t UTF-8 examples/templates/CoopTemplate_GENERIC.eng | lf | head -20; echo '#####'
      sed -n 22677,22755p "$location" | lf
    } >"$seeds/templates" ;;
  run)
    # Seed byte, then patches: file, offset (3 bytes), bytes cut (2 bytes), length, bytes.
    patch() {  # FILE OFFSET CUT TEXT
      printf "$(printf '\\x%02x' "$1" $(($2 >> 16 & 255)) $(($2 >> 8 & 255)) $(($2 & 255)) \
        $(($3 >> 8 & 255)) $(($3 & 255)) "${#4}")%s" "$4"
    }
    at() { grep -abo "$1" examples/config.ini | head -1 | cut -d: -f1; }
    game_type=$(( $(at 'game_type = cooperative') + 12 ))
    printf '\x01' >"$seeds/unchanged"
    { printf '\x07'; patch 0 "$game_type" 11 dogfight; } >"$seeds/dogfight"
    { printf '\x03'; patch 0 "$game_type" 11 single; } >"$seeds/single"
    { printf '\x05'; patch 0 "$(( $(at 'map = Stalingrad') + 6 ))" 10 Kuban; } >"$seeds/kuban" ;;
  mission)
    # A written mission's form (version line, blocks, end line) around a stretch of
    # template with icons, then its labels.
    {
      echo '# Mission File Version = 1.0;'; echo
      sed -n 22677,23373p "$location" | lf; echo '#####'
      iconv -f UTF-16 -t UTF-8 examples/templates/Stalingrad_template.eng | lf
    } >"$seeds/template" ;;
  *) echo "unknown fuzz target $target" >&2; exit 2 ;;
esac

# -len_control=0: inputs may reach the longest length at once. libFuzzer otherwise grows the
# length it tries with the executions it has done, and a slow target (run) stays at a few
# bytes for the whole run.
start=$(date +%s)
set +e
build-fuzz/fuzz/fuzz_"$target" "$corpus" "$seeds" fuzz/corpus/"$target" \
  -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-120}" -rss_limit_mb="${FUZZ_RSS_MB:-2560}" -max_len=65536 \
  -len_control=0 -artifact_prefix=build-fuzz/findings/"$target"- -print_final_stats=1 2>&1 |
  tee build-fuzz/fuzz-"$target".log | grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::|==[0-9]+==|SUMMARY)'
status=${PIPESTATUS[0]}
set -e
echo "fuzz_$target: $(( $(date +%s) - start )) s, exit status $status"
# A finding (a crash, a leak, a time-out, too much memory) fails the script.
exit "$status"
