#!/usr/bin/env bash
# Runs a test program as the user "nobody" when the suite runs as root, for tests of folders that may
# not be read or written (permissions do not bind root). The program is copied into a fresh temporary
# folder owned by nobody, which is also its home and temporary folder. When not root, or when nobody
# cannot be used, the script prints why and exits with 77, which CTest reports as a skip. A test that
# still skips as nobody fails the run.
set -euo pipefail
program=$1
shift
skip() {
    echo "Skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not root, so the tests run in their own program's entry"
command -v setpriv >/dev/null || skip "setpriv is not installed"
uid=$(id -u nobody 2>/dev/null) || skip "there is no user nobody"
gid=$(id -g nobody)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/$(basename "$program")"
cp "$program" "$copy"
chown -R "$uid:$gid" "$work"
as_nobody=(setpriv --reuid="$uid" --regid="$gid" --clear-groups env HOME="$work" TMPDIR="$work")
"${as_nobody[@]}" "$copy" --gtest_list_tests >/dev/null 2>&1 || skip "nobody cannot run the program from $work"

status=0
output=$("${as_nobody[@]}" "$copy" "$@" 2>&1) || status=$?
echo "$output"
[ "$status" -eq 0 ] || exit "$status"
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
    echo "a test skipped although it ran as nobody"
    exit 1
fi
if ! grep -q '^\[       OK \]' <<<"$output"; then
    echo "no test ran"
    exit 1
fi
