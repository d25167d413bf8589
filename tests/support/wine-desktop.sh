#!/usr/bin/env bash
# The Wine desktop of a prefix that Windows test programs share: a virtual X server, the prefix's Wine server
# (kept running) and its desktop process, started once before the programs and ended after them. Their output
# goes to <prefix>.log, never to a program's own output. The desktop counts as ready when a new program gets
# a display driver: BRANTIVEX_WINE_DISPLAY_CHECK names a program that makes a window and a DXGI factory and
# exits with 0 when both worked, and it runs until it does. Without it the first program starts the desktop.
# Every prefix started here has Wine's crash dialog off: a crash prints Wine's backtrace and ends the program.
# tests/support/run-wine.sh runs programs on a running desktop, or starts one of its own for its program.
# Usage: wine-desktop.sh start <prefix> | stop <prefix>
# Sourced, it only defines the functions.

# The environment of every Wine command of the prefix: no Mono or Gecko installers, no menu entries.
wine_environment() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
}

# The pids of the processes whose command line matches <pattern> and which belong to <prefix>.
prefix_processes() {
    local prefix=$1 pattern=$2 pid
    for pid in $(pgrep -f "$pattern" || true); do
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -Fx "WINEPREFIX=$prefix" >/dev/null; then
            echo "$pid"
        fi
    done
}

# The pids of the prefix's Wine servers.
wine_servers() {
    prefix_processes "$1" '(^|/)wineserver(64)?( |$)'
}

# Succeeds when the prefix's desktop is running, and sets WINE_DESKTOP_DISPLAY to its X display.
desktop_running() {
    local state=$1.desktop display xvfb server
    [ -f "$state" ] || return 1
    read -r display xvfb server <"$state" || return 1
    kill -0 "$xvfb" 2>/dev/null && kill -0 "$server" 2>/dev/null || return 1
    WINE_DESKTOP_DISPLAY=$display
}

# Starts the prefix's desktop, making the prefix first where it does not exist. The caller holds the
# prefix's lock, on a descriptor that the started processes must not keep: it is passed as <lock fd>.
start_desktop() {
    local prefix=$1 lock_fd=$2 log=$1.log display_file=$1.display number=100 xvfb server check
    : >"$log"
    # A free display from :100 up, away from :0, where JUCE looks for one when DISPLAY is not set. With
    # -displayfd the server writes the number once it accepts clients; it ends where the display is taken.
    while :; do
        rm -f "$display_file"
        Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null \
            >>"$log" 2>&1 {lock_fd}>&- &
        xvfb=$!
        while [ ! -s "$display_file" ] && kill -0 "$xvfb" 2>/dev/null; do
            sleep 0.1
        done
        [ ! -s "$display_file" ] || break
        number=$((number + 1))
        if [ "$number" -ge 200 ]; then
            echo "FAILED: the virtual X server did not start on any display from :100 to :199 (see $log)"
            return 1
        fi
    done
    rm -f "$display_file"
    DISPLAY=:$number
    export DISPLAY

    mkdir -p "$prefix"
    (
        wine_environment "$prefix"
        # Returns once the server accepts clients; it then runs until it is stopped.
        wineserver -p </dev/null >>"$log" 2>&1 {lock_fd}>&- || exit 1
        if [ ! -f "$prefix/system.reg" ]; then
            wineboot --init </dev/null >>"$log" 2>&1 {lock_fd}>&- || exit 1
        fi
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            </dev/null >>"$log" 2>&1 {lock_fd}>&-
    ) || { stop_processes "$prefix" "$xvfb"; echo "FAILED: Wine did not start in $prefix (see $log)"; return 1; }
    server=$(wine_servers "$prefix" | sed -n 1p)
    [ -n "$server" ] || { stop_processes "$prefix" "$xvfb"; echo "FAILED: no Wine server runs for $prefix"; return 1; }

    check=${BRANTIVEX_WINE_DISPLAY_CHECK:-}
    if [ -n "$check" ]; then
        # Wine closes a desktop that no program has joined for a moment: one stays joined until the end.
        local tries=0
        (wine_environment "$prefix" && exec wine "$check" --keep-desktop) </dev/null >>"$log" 2>&1 {lock_fd}>&- &
        until (wine_environment "$prefix" && wine start /wait /b /unix "$check" </dev/null >>"$log" 2>&1 {lock_fd}>&-); do
            tries=$((tries + 1))
            if [ "$tries" -ge 60 ]; then
                echo "The prefix's processes: $(prefix_processes "$prefix" . | xargs -r ps -o args= -p | paste -sd ';' -)" >>"$log"
                stop_processes "$prefix" "$xvfb"
                echo "FAILED: no program got a display driver from the desktop of $prefix (see $log)"
                return 1
            fi
            sleep 1
        done
    fi
    echo "$DISPLAY $xvfb $server" >"$prefix.desktop"
    WINE_DESKTOP_DISPLAY=$DISPLAY
}

# Ends every Wine process of the prefix, its server and the X server with the given pid.
stop_processes() {
    local prefix=$1 xvfb=$2
    local servers tries=0
    (wine_environment "$prefix" && wineserver -k </dev/null >/dev/null 2>&1) || true
    while servers=$(wine_servers "$prefix") && [ -n "$servers" ]; do
        tries=$((tries + 1))
        # A server that does not end within 30 seconds is killed.
        [ "$tries" -lt 300 ] || xargs kill -KILL <<<"$servers" 2>/dev/null || true
        sleep 0.1
    done
    if [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; then
        while kill -0 "$xvfb" 2>/dev/null; do
            sleep 0.1
        done
    fi
}

# Stops the prefix's desktop started by start_desktop.
stop_desktop() {
    local prefix=$1 display xvfb='' server
    [ ! -f "$prefix.desktop" ] || read -r display xvfb server <"$prefix.desktop" || true
    rm -f "$prefix.desktop"
    stop_processes "$prefix" "$xvfb"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    case "${1:-} ${2:+prefix}" in
    "start prefix" | "stop prefix") ;;
    *)
        echo "Usage: $0 start <prefix> | stop <prefix>" >&2
        exit 2
        ;;
    esac
    prefix=$(realpath -m "$2")
    exec 9>"$prefix.lock"
    flock 9
    if [ "$1" = start ]; then
        if desktop_running "$prefix"; then
            echo "The Wine desktop of $prefix is already running on $WINE_DESKTOP_DISPLAY."
            exit 0
        fi
        stop_desktop "$prefix"
        start_desktop "$prefix" 9
        echo "The Wine desktop of $prefix runs on $WINE_DESKTOP_DISPLAY (its output: $prefix.log)."
    else
        stop_desktop "$prefix"
        echo "The Wine desktop of $prefix is stopped."
    fi
fi
