#!/usr/bin/env bash
# Checks tests/support/run-wine.sh and tests/support/wine-desktop.sh with two stand-in Windows programs, in a
# Wine prefix of its own:
# - a crash ends the program at once with a failure and Wine's backtrace, in a new prefix and in an existing
#   one made with Wine's crash dialog on;
# - with the desktop process held back for 15 seconds as it starts (longer than a program waits for it), a
#   program still gets a display driver: it makes a window and a DXGI factory;
# - a running desktop serves the programs, and neither it nor a wrapper's own desktop holds a caller's output
#   open or leaves a process behind once stopped.
# Skipped where Wine or Xvfb is missing.
# Usage: check-run-wine.sh <BrantivexDisplayCheck.exe> <crashing stand-in.exe>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -eq 2 ] || { echo "Usage: $0 <display check program> <crashing program>" >&2; exit 2; }
for tool in wine wineserver Xvfb xvfb-run; do
    command -v "$tool" >/dev/null || { echo "Skipped: $tool is not installed"; exit 77; }
done
display_check=$1
crashing=$2
work=$(mktemp -d)
prefix=$work/prefix
. "$root/tests/support/wine-desktop.sh"
trap 'stop_desktop "$prefix" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
. "$root/tests/scripts/expect.sh"
export BRANTIVEX_WINE_DISPLAY_CHECK=$display_check

# The pid of the prefix's desktop process, if it runs.
desktop_process() {
    prefix_processes "$prefix" 'explorer\.exe /desktop'
}

# Stops the prefix's desktop process as soon as it appears and lets it go on after 15 seconds.
hold_desktop() {
    local pid
    until pid=$(desktop_process) && [ -n "$pid" ]; do
        sleep 0.01
    done
    kill -STOP "$pid"
    echo "The desktop process $pid is held back." >"$work/held"
    sleep 15
    kill -CONT "$pid"
}

# run_held <run's arguments...>: run, with the desktop held back as it starts.
run_held() {
    local holder
    rm -f "$work/held"
    hold_desktop &
    holder=$!
    run "$@"
    kill "$holder" 2>/dev/null || true
    [ -f "$work/held" ] || echo "wrong: ${1}: the desktop process was not held back" >>"$work/problems"
}

# run <case> <passes|fails> <command...> -- <expectations...>
# Runs the command with its output into a pipe, which must reach its end within 300 seconds, and notes the
# prefix's processes left running.
run() {
    local name=$1 outcome=$2 status=0 left
    shift 2
    local -a command=()
    while [ "$1" != -- ]; do
        command+=("$1")
        shift
    done
    shift
    # Windows programs end their lines with CR LF.
    timeout 300 bash -o pipefail -c '"$@" 2>&1 | sed "s/\r\$//"' run "${command[@]}" >"$work/output" || status=$?
    if [ "$status" -eq 124 ]; then
        echo "its output did not end within 300 seconds" >>"$work/output"
    fi
    left=$(prefix_processes "$prefix" . | paste -sd ' ' -)
    [ -z "$left" ] || echo "left running: $left" >>"$work/output"
    check "$name" "$outcome" "$status" "$work/output" "$@" "!^its output did not end"
}

crashed=(
    "=Reading through a null pointer."
    "~^Unhandled exception: page fault on read access to 0x0+ in 64-bit code"
    "=Backtrace:"
    "!^left running"
)
run "a crash in a new prefix" fails "$root/tests/support/run-wine.sh" "$prefix" "$crashing" -- "${crashed[@]}"

# The prefix as an earlier wrapper left it: the crash dialog on.
(
    wine_environment "$prefix"
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 1 /f >/dev/null 2>&1
    wineserver --wait
)
run "a crash in an existing prefix with the crash dialog on" fails \
    "$root/tests/support/run-wine.sh" "$prefix" "$crashing" -- "${crashed[@]}"

displayed="=Display check: window made, CreateDXGIFactory 0x00000000."
run_held "a program on a desktop held back as it starts" passes \
    "$root/tests/support/run-wine.sh" "$prefix" "$display_check" -- "$displayed" "!^left running"
run_held "a desktop started while held back" passes "$root/tests/support/wine-desktop.sh" start "$prefix" -- \
    "~^The Wine desktop of .* runs on :[0-9]+ "
desktop=$(desktop_process)
run "a program on the running desktop" passes "$root/tests/support/run-wine.sh" "$prefix" "$display_check" -- \
    "$displayed"
run "a crash on the running desktop" fails "$root/tests/support/run-wine.sh" "$prefix" "$crashing" -- \
    "${crashed[@]:0:3}"
if [ "$(desktop_process)" != "$desktop" ]; then
    echo "wrong: the programs did not share the desktop process $desktop" >>"$work/problems"
fi
run "the desktop stopped" passes "$root/tests/support/wine-desktop.sh" stop "$prefix" -- \
    "~^The Wine desktop of .* is stopped\.$" "!^left running"

if [ -f "$work/problems" ]; then
    cat "$work/problems"
    problems=$((problems + $(wc -l <"$work/problems")))
fi
finish_checks
