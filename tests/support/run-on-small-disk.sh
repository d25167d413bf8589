#!/usr/bin/env bash
# Runs a test program with BRANTIVEX_SMALL_DISK naming the root of a small file system of its own (a 256 KiB
# tmpfs in a private mount namespace; a normal user gets one inside a user namespace of its own), which its
# tests fill to see what a full disk does. Where the system refuses the namespace or the mount, the program
# does not run: the script prints why and exits with 77, which CTest reports as a skip. A test that still
# skips on the small disk fails the run.
# Usage: run-on-small-disk.sh <program> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
options=(-m --propagation private)
if [ "$(id -u)" -ne 0 ]; then
    options=(-r "${options[@]}")
fi
disk=$(mktemp -d)
trap 'rmdir "$disk"' EXIT
on_small_disk() {
    unshare "${options[@]}" sh -c \
        'mount -t tmpfs -o size=256k tmpfs "$0" && BRANTIVEX_SMALL_DISK=$0 && export BRANTIVEX_SMALL_DISK && exec "$@"' \
        "$disk" "$@"
}
if ! refusal=$(on_small_disk true 2>&1); then
    echo "Skipped: cannot mount a small file system (unshare ${options[*]}): ${refusal:-refused}"
    exit 77
fi
. "$here/require-tests.sh"
run_requiring_tests "on the small disk" on_small_disk "$@"
