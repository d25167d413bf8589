#!/usr/bin/env bash
# Checks that the full-disk tests refuse a file system too large to fill: run as their wrapper runs them, but
# on a 32 MiB tmpfs (in a mount namespace of their own), they must fail with the reason, pass none, and
# leave the file system empty. Skipped where the system refuses the namespace or the mount.
# Usage: check-full-disk-guard.sh <command...>, the command that runs the full-disk tests, which gets
# BRANTIVEX_SMALL_DISK.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -gt 0 ] || { echo "Usage: $0 <command...>" >&2; exit 2; }
options=(-m --propagation private)
[ "$(id -u)" -eq 0 ] || options=(-r "${options[@]}")
work=$(mktemp -d)
mkdir "$work/disk"
trap 'rm -rf "$work"' EXIT
. "$root/tests/scripts/expect.sh"

if ! refusal=$(unshare "${options[@]}" sh -c 'mount -t tmpfs -o size=32m tmpfs "$0"' "$work/disk" 2>&1); then
    echo "Skipped: cannot mount a file system (unshare ${options[*]}): ${refusal:-refused}"
    exit 77
fi
# Runs the command on the large disk; after it, notes the disk's size and what was left on it.
status=0
unshare "${options[@]}" sh -c '
    disk=$1 output=$2
    shift 2
    mount -t tmpfs -o size=32m tmpfs "$disk" || exit 1
    status=0
    BRANTIVEX_SMALL_DISK=$disk "$@" >"$output" 2>&1 || status=$?
    echo "the disk: $(stat -f -c "%b*%S" "$disk" | sed "s/\*/ blocks of /")" >>"$output"
    find "$disk" -mindepth 1 -maxdepth 1 -printf "left on the disk: %P\n" >>"$output"
    exit "$status"
' check "$work/disk" "$work/raw" "$@" || status=$?
# Windows programs end their lines with CR LF.
sed 's/\r$//' "$work/raw" >"$work/output"
check "the full-disk tests on a 32 MiB file system" fails "$status" "$work/output" \
    "=the disk: 8192 blocks of 4096" \
    "~on a file system of 33554432 bytes: the full-disk tests fill only one of at most 1048576 bytes" \
    "~^\[  FAILED  \] FullDisk" \
    "!^\[       OK \]" \
    "!^left on the disk"
finish_checks
