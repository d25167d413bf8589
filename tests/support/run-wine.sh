#!/usr/bin/env bash
# Runs a Windows test program under Wine in the given prefix, inside a virtual X server (JUCE's message window
# needs a display) and, where the system allows it (root), without a network: only a loopback device, so tests
# still reach their own servers on 127.0.0.1. Wine's WinINet follows http_proxy, so a test that must not reach
# the network otherwise can set that.
# The program runs on the prefix's Wine desktop (tests/support/wine-desktop.sh): the running one, or else one
# started for this program alone (making the prefix where it does not exist) and stopped after it. It runs
# through Wine's start /wait, whose exit status is the program's own: a crash prints Wine's backtrace and
# gives the exception's status.
# Usage: run-wine.sh <wine prefix> <program.exe> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-desktop.sh"
prefix=$(realpath -m "$1")
shift

exec 9>"$prefix.lock"
flock 9
if desktop_running "$prefix"; then
    flock -u 9
else
    # Its own desktop: the lock stays held, so no other program uses the prefix meanwhile.
    stop_desktop "$prefix" 9>&-
    trap 'stop_desktop "$prefix" 9>&-' EXIT
    start_desktop "$prefix" 9
fi
wine_environment "$prefix"

command=(xvfb-run -a wine start /wait /b /unix "$@")
if [ "$(id -u)" -eq 0 ] && unshare --net ip link set lo up 2>/dev/null; then
    command=(unshare --net sh -c 'ip link set lo up && exec "$@"' sh "${command[@]}")
fi
status=0
"${command[@]}" 9>&- || status=$?
exit "$status"
