#!/usr/bin/env bash
# Checks tests/support/run-on-small-disk.sh with a stand-in test program: the program sees a 256 KiB tmpfs
# that nothing outside its run sees; the run passes only when the program exited with 0, ran a test and
# skipped none; where the system refuses the mount it skips. Without the namespaces this check skips too.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
options=(-m)
[ "$(id -u)" -eq 0 ] || options=(-r -m)
unshare "${options[@]}" true 2>/dev/null || {
    echo "Skipped: no mount namespace here (unshare ${options[*]})"
    exit 77
}
command -v stat >/dev/null || { echo "Skipped: stat is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/tests/scripts/expect.sh"

# The stand-in prints the small disk's file system and size, notes its folder, prints its arguments as lines
# and exits with STAND_IN_STATUS.
cat >"$work/program" <<'END'
#!/bin/sh
echo "disk: $(stat -f -c '%T %b*%S' "$BRANTIVEX_SMALL_DISK" | sed 's/\([0-9]*\)\*\([0-9]*\)$/\1 blocks of \2/')"
echo "$BRANTIVEX_SMALL_DISK" >"$(dirname "$0")/disk"
printf '%s\n' "$@"
exit "${STAND_IN_STATUS:-0}"
END
chmod +x "$work/program"
# A stand-in unshare that refuses, as a container without the capability does.
mkdir "$work/refusing"
printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' >"$work/refusing/unshare"
chmod +x "$work/refusing/unshare"

ok='[       OK ] Suite.Passes (1 ms)'
failed='[  FAILED  ] Suite.Fails (1 ms)'
skipped='[  SKIPPED ] Suite.Skips (0 ms)'
# The disk's folder is gone after each run, and was never a mount point outside it.
after_wrapper() {
    if [ -f "$work/disk" ] && [ -e "$(cat "$work/disk")" ]; then
        echo "the small disk's folder $(cat "$work/disk") is left behind" >>"$work/output"
    fi
    rm -f "$work/disk"
}
# run <case> <environment> <outcome> <program's lines> -- <expectations...>
run() {
    run_wrapper "$root/tests/support/run-on-small-disk.sh" "$@" "!left behind"
}

run "a passing test" '' passes "$ok" -- \
    "=disk: tmpfs 64 blocks of 4096" "=$ok"
run "an OK line, a FAILED line and status 1" 'STAND_IN_STATUS=1' fails "$ok" "$failed" -- \
    "=$ok" "=$failed"
run "an OK line and a crash" 'STAND_IN_STATUS=134' fails "$ok" -- \
    "=$ok"
run "a test that skips on the small disk" '' fails "$ok" "$skipped" -- \
    "=$skipped" "=a test skipped although it ran on the small disk"
run "no test ran" '' fails -- \
    "=disk: tmpfs 64 blocks of 4096" "=no test ran"
run "the system refuses the mount" "PATH=$work/refusing:$PATH" skips "$ok" -- \
    "~^Skipped: cannot mount a small file system \(unshare .*\): unshare: unshare failed: Operation not permitted$" \
    "!^disk:"

finish_checks
