#!/bin/sh
# Runs a Windows program under Wine with the arguments given, in the Wine prefix that
# WINEPREFIX names. A new prefix is set up once, before its first program runs, so that
# programs started side by side never race to create it.
set -eu
: "${WINEPREFIX:?set WINEPREFIX to the Wine prefix to use}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  flock "$WINEPREFIX.lock" sh -c \
    '[ -f "$WINEPREFIX/system.reg" ] || { wine wineboot --init </dev/null && wineserver -w; }'
fi
exec wine "$@"
