#!/usr/bin/env bash
# Runs a Windows test program under Wine in the given prefix (made on first use), inside a virtual X
# server (JUCE's message window needs a display) and, where the system allows it (root), without a
# network: only a loopback device, so tests still reach their own servers on 127.0.0.1. Wine's WinINet
# follows http_proxy, so a test that must not reach the network otherwise can set that.
# Usage: run-wine.sh <wine prefix> <program.exe> [arguments...]
set -euo pipefail
if [ "${1:-}" = --in-own-network ]; then
    shift
    ip link set lo up
else
    (
        flock 9
        if [ ! -f "$1/system.reg" ]; then
            WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
            WINEPREFIX=$1 wineserver --wait
        fi
    ) 9>"$1.lock"
    if [ "$(id -u)" -eq 0 ] && unshare --net ip link set lo up 2>/dev/null; then
        exec unshare --net "$0" --in-own-network "$@"
    fi
fi
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers, no menu entries on the build machine.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
exec xvfb-run -a wine "$@"
