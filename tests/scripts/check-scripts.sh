#!/usr/bin/env bash
# Checks scripts/run-ctest on a small CTest tree written here (tests that pass, fail, cannot run or skip,
# and an empty selection), and the stage logic of scripts/test on a copy of it whose commands are stand-ins
# that fail on demand. Each case gives the exit status and expected lines:
#   "=line"  a line of the output; the "=FAILED: ..." ones are all its "FAILED:" lines, in order
#   "~regex" a line that matches
#   "!regex" no line matches
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cmake ctest awk sed paste tee realpath mktemp sh; do
    command -v "$tool" >/dev/null || { echo "Skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

problems=0
# check <case> <passes|fails> <exit status> <output file> <expectations...>
check() {
    local name=$1 outcome=$2 status=$3 output=$4 expectation line found
    shift 4
    local lines failed_lines=() expected_failed=() wrong=()
    mapfile -t lines <"$output"
    for line in "${lines[@]}"; do
        [[ $line != FAILED:* ]] || failed_lines+=("$line")
    done
    if [ "$outcome" = passes ] && [ "$status" -ne 0 ]; then
        wrong+=("exit status $status instead of 0")
    elif [ "$outcome" = fails ] && [ "$status" -eq 0 ]; then
        wrong+=("exit status 0 instead of a failure")
    fi
    for expectation in "$@"; do
        found=
        for line in "${lines[@]}"; do
            case $expectation in
            =*) [[ $line == "${expectation:1}" ]] && found=1 ;;
            [~!]*) [[ $line =~ ${expectation:1} ]] && found=1 ;;
            esac
            [ -z "$found" ] || break
        done
        [[ $expectation != =FAILED:* ]] || expected_failed+=("${expectation:1}")
        case $expectation in
        !*) [ -z "$found" ] || wrong+=("a line matches ${expectation:1}: $line") ;;
        =*) [ -n "$found" ] || wrong+=("missing line: ${expectation:1}") ;;
        ~*) [ -n "$found" ] || wrong+=("no line matches ${expectation:1}") ;;
        esac
    done
    if [ "${failed_lines[*]}" != "${expected_failed[*]}" ]; then
        wrong+=("FAILED: lines $(printf '[%s] ' "${failed_lines[@]}")instead of $(printf '[%s] ' "${expected_failed[@]}")")
    fi
    if [ ${#wrong[@]} -eq 0 ]; then
        echo "ok: $name"
        return
    fi
    problems=$((problems + 1))
    echo "wrong: $name"
    printf '    %s\n' "${wrong[@]}"
    echo "  its output:"
    printf '    | %s\n' "${lines[@]}"
}

# scripts/run-ctest on a tree whose tests do what their names say.
mkdir "$work/source"
cat >"$work/source/test.sh" <<'END'
case $1 in
Pass) echo "passing" ;;
Fail) echo "broken"; exit 3 ;;
SkipCode) echo "Skipped: no widget here"; exit 77 ;;
SkipText) echo "Skipped: no gadget here" ;;
SkippedCase)
    printf '%s\n' '[ RUN      ] Suite.Skips' 'test.sh:9: Skipped' 'no display here' \
        '[  SKIPPED ] Suite.Skips (0 ms)' '[ RUN      ] Suite.Runs' '[       OK ] Suite.Runs (0 ms)' ;;
Setup) exit 1 ;;
esac
END
cat >"$work/source/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.16)
project(Tiny NONE)
enable_testing()
foreach(name Pass Fail SkipCode SkipText SkippedCase Setup NeedsSetup)
    add_test(NAME ${name} COMMAND sh ${CMAKE_SOURCE_DIR}/test.sh ${name})
endforeach()
add_test(NAME Missing COMMAND ${CMAKE_BINARY_DIR}/no-such-program)
set_tests_properties(SkipCode PROPERTIES SKIP_RETURN_CODE 77)
set_tests_properties(SkipText PROPERTIES SKIP_REGULAR_EXPRESSION "^Skipped: ")
set_tests_properties(Setup PROPERTIES FIXTURES_SETUP Broken)
set_tests_properties(NeedsSetup PROPERTIES FIXTURES_REQUIRED Broken)
END
tree=$work/tree
cmake -S "$work/source" -B "$tree" >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    echo "the small CTest tree did not configure"
    exit 1
}
run_ctest() {
    local name=$1 arguments=$2 outcome=$3 status=0
    shift 3
    local -a words
    read -ra words <<<"$arguments"
    "$root/scripts/run-ctest" "$tree" "${words[@]}" >"$work/output" 2>&1 || status=$?
    check "run-ctest: $name" "$outcome" "$status" "$work/output" "$@"
}

run_ctest "passing and skipped tests" '-R ^(Pass|SkipCode|SkipText|SkippedCase)$' passes \
    "=Skipped tests and why:" \
    "=  SkipCode (SKIP_RETURN_CODE=77):" "=      Skipped: no widget here" \
    "=  SkipText (SKIP_REGULAR_EXPRESSION_MATCHED):" "=      Skipped: no gadget here" \
    "=Skipped GoogleTest cases and why:" \
    "=  SkippedCase: Suite.Skips" "=      no display here" "!Suite.Runs"
run_ctest "a failing test" '-R ^(Pass|Fail)$' fails \
    "=broken" "=FAILED: tests Fail"
run_ctest "a missing program" '-R ^(Pass|Missing|SkipCode)$' fails \
    "=  SkipCode (SKIP_RETURN_CODE=77):" "!^  Missing" \
    "=FAILED: tests Missing (not run: Unable to find executable)"
run_ctest "every test" '' fails \
    "=  SkipCode (SKIP_RETURN_CODE=77):" "!^  (Missing|NeedsSetup)" \
    "=FAILED: tests Fail, Setup, NeedsSetup (not run: Fixture dependency failed), Missing (not run: Unable to find executable)"
run_ctest "no test selected" '-R ^NoSuchTest$' fails \
    "=FAILED: no test selected in $tree"
run_ctest "a time-out for tests without their own" '-R ^Pass$ -V' passes \
    "~: Test timeout computed to be: [0-9]{1,4}$"

# scripts/test in a copy of the repository whose commands only say that they ran, and fail when their
# command line matches STAND_IN_FAILS. A stage's output goes through tee: its failure is counted only
# with pipefail.
copy=$work/repository
mkdir -p "$copy/scripts" "$work/bin"
cp "$root/scripts/test" "$copy/scripts/"
cat >"$work/stand-in" <<'END'
#!/usr/bin/env bash
call="${0##*/}${*:+ $*}"
echo "ran: $call"
if [[ -n ${STAND_IN_FAILS:-} && $call =~ $STAND_IN_FAILS ]]; then
    echo "failing: $call"
    exit 1
fi
END
chmod +x "$work/stand-in"
for command in scripts/install-deps scripts/configure scripts/run-ctest scripts/test-sanitizers; do
    ln -s "$work/stand-in" "$copy/$command"
done
ln -s "$work/stand-in" "$work/bin/cmake"
run_test() {
    local name=$1 fails=$2 outcome=$3 status=0
    shift 3
    STAND_IN_FAILS=$fails PATH="$work/bin:$PATH" "$copy/scripts/test" >"$work/output" 2>&1 || status=$?
    check "test: $name" "$outcome" "$status" "$work/output" "$@"
}
every_stage=("=ran: run-ctest build -j4" "=ran: test-sanitizers" "=ran: run-ctest build-windows -j4")

run_test "every stage passes" '' passes \
    "${every_stage[@]}" "=All stages passed."
run_test "the Linux build fails" '^cmake --build build ' fails \
    "=ran: test-sanitizers" "=ran: run-ctest build-windows -j4" "!^ran: run-ctest build " \
    "!^All stages passed" "=FAILED: build" "=FAILED: Linux tests (build)"
run_test "the sanitizer stage fails" '^test-sanitizers' fails \
    "${every_stage[@]}" "!^All stages passed" "=FAILED: sanitizer and fuzz runs"
run_test "the Linux and the Windows tests fail" '^run-ctest' fails \
    "${every_stage[@]}" "!^All stages passed" "=FAILED: Linux tests" "=FAILED: Windows tests (Wine)"
run_test "the package installation fails" '^install-deps' fails \
    "!^===" "!^ran: (configure|cmake|run-ctest|test-sanitizers)" \
    "=FAILED: package installation (scripts/install-deps test)"

if [ "$problems" -gt 0 ]; then
    echo "$problems cases went wrong"
    exit 1
fi
