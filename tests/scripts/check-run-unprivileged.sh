#!/usr/bin/env bash
# Checks tests/support/run-unprivileged.sh with a stand-in test program: it passes only when the program ran
# as nobody, exited with 0, ran a test and skipped none; where nobody cannot run the program it skips. The
# wrapper needs root, setpriv and the user nobody: without them this check skips.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "Skipped: not root, so the wrapper cannot run a program as nobody"; exit 77; }
command -v setpriv >/dev/null || { echo "Skipped: setpriv is not installed"; exit 77; }
id -u nobody >/dev/null 2>&1 || { echo "Skipped: there is no user nobody"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/tests/scripts/expect.sh"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS TSAN_OPTIONS

# The stand-in prints who runs it, the suppressions file it was given, its arguments as lines, and exits with
# STAND_IN_STATUS. With STAND_IN_REFUSES set it cannot even list its tests, as a program nobody may not load.
cat >"$work/program" <<'END'
#!/bin/sh
if [ "$1" = --gtest_list_tests ]; then
    [ -z "${STAND_IN_REFUSES:-}" ] || { echo "cannot open shared object file" >&2; exit 127; }
    exit 0
fi
[ "$HOME" = "$(dirname "$0")" ] && home="its folder" || home=$HOME
echo "user: $(id -un), home: $home"
case ${UBSAN_OPTIONS:-} in
*suppressions=*)
    file=${UBSAN_OPTIONS#*suppressions=}
    echo "suppressions: $(cat "${file%%:*}" 2>&1)"
    ;;
esac
printf '%s\n' "$@"
exit "${STAND_IN_STATUS:-0}"
END
chmod +x "$work/program"
# Below the check's own folder, which only root may enter.
echo "stand-in suppression" >"$work/ubsan.supp"

ok='[       OK ] Suite.Passes (1 ms)'
failed='[  FAILED  ] Suite.Fails (1 ms)'
skipped='[  SKIPPED ] Suite.Skips (0 ms)'
# run <case> <environment> <outcome> <program's lines> -- <expectations...>
run() {
    run_wrapper "$root/tests/support/run-unprivileged.sh" "$@"
}

run "a passing test" '' passes "$ok" -- \
    "=user: nobody, home: its folder" "=$ok"
run "an OK line, a FAILED line and status 1" 'STAND_IN_STATUS=1' fails "$ok" "$failed" -- \
    "=user: nobody, home: its folder" "=$ok" "=$failed"
run "an OK line and a crash" 'STAND_IN_STATUS=134' fails "$ok" -- \
    "=$ok"
run "a test that skips as nobody" '' fails "$ok" "$skipped" -- \
    "=$skipped" "=a test skipped although it ran as nobody"
run "no test ran" '' fails -- \
    "=user: nobody, home: its folder" "=no test ran"
run "nobody cannot run the program" 'STAND_IN_REFUSES=1' skips "$ok" -- \
    "~^Skipped: nobody cannot run the program from /.*: cannot open shared object file$" "!^user:"
run "a suppressions file nobody cannot read" "UBSAN_OPTIONS=halt_on_error=1:suppressions=$work/ubsan.supp" \
    passes "$ok" -- \
    "=suppressions: stand-in suppression" "=$ok"

finish_checks
