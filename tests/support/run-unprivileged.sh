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
# A sanitizer's suppressions file may lie where nobody cannot read it (below /root): the copy gets its own.
for variable in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS; do
    options=${!variable:-}
    [[ $options =~ (^|:)suppressions=([^:]+) ]] || continue
    suppressions=${BASH_REMATCH[2]}
    cp "$suppressions" "$work/$variable.supp"
    export "$variable=${options/suppressions=$suppressions/suppressions=$work/$variable.supp}"
done
chown -R "$uid:$gid" "$work"
as_nobody=(setpriv --reuid="$uid" --regid="$gid" --clear-groups env HOME="$work" TMPDIR="$work")
if ! refusal=$("${as_nobody[@]}" "$copy" --gtest_list_tests 2>&1 >/dev/null); then
    skip "nobody cannot run the program from $work: $(head -n 5 <<<"${refusal:-no message}")"
fi

. "$(dirname "$0")/require-tests.sh"
run_requiring_tests "as nobody" "${as_nobody[@]}" "$copy" "$@"
