#!/usr/bin/env bash
# Runs a Windows test program under Wine in the given prefix (made on first use), inside a virtual X
# server (JUCE's message window needs a display) and, where the system allows it (root), without a
# network: only a loopback device, so tests still reach their own servers on 127.0.0.1.
# Usage: run-wine.sh <wine prefix> <program.exe> [arguments...]
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries on the build machine.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

if [ -z "${BRANTIVEX_WINE_ISOLATED:-}" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            wineboot --init >/dev/null 2>&1
            wineserver --wait
        fi
    ) 9>"$prefix.lock"

    export BRANTIVEX_WINE_ISOLATED=1
    if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
        exec unshare --net "$0" "$prefix" "$@"
    fi
    # Otherwise a request that leaves the program goes to a closed local port.
    export http_proxy=http://127.0.0.1:9/ https_proxy=http://127.0.0.1:9/
else
    ip link set lo up 2>/dev/null || true
fi
exec xvfb-run -a wine "$@"
