#!/usr/bin/env bash
# Checks scripts/run-ctest on a small CTest tree written here (tests that pass, fail, cannot run or skip,
# and an empty selection), and the logic of scripts/test (its stages) and scripts/test-sanitizers (its
# parts) on copies of them whose commands are stand-ins that fail on demand. Each case gives the exit status
# and the expected lines (tests/scripts/expect.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in cmake ctest awk sed paste tee realpath mktemp sh find; do
    command -v "$tool" >/dev/null || { echo "Skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/tests/scripts/expect.sh"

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

# Stand-ins for the commands of scripts/test and scripts/test-sanitizers: each says that it ran and notes its
# command line in STAND_IN_CALLS, fails when its command line matches STAND_IN_FAILS (run-ctest then names a
# failed test, as the real one does), and as cmake and ctest lists STAND_IN_TARGETS and STAND_IN_TESTS.
mkdir "$work/bin"
cat >"$work/stand-in" <<'END'
#!/usr/bin/env bash
call="${0##*/}${*:+ $*}"
echo "ran: $call"
[ -z "${STAND_IN_CALLS:-}" ] || echo "$call" >>"$STAND_IN_CALLS"
if [[ -n ${STAND_IN_FAILS:-} && $call =~ $STAND_IN_FAILS ]]; then
    echo "failing: $call"
    [[ $call != run-ctest* ]] || echo "FAILED: tests Broken"
    exit 1
fi
case $call in
"cmake --build "*" --target help") printf '... %s\n' ${STAND_IN_TARGETS:-} ;;
"ctest --test-dir "*" -N") printf '  Test #1: %s\n' ${STAND_IN_TESTS:-} ;;
esac
END
chmod +x "$work/stand-in"
for command in cmake ctest llvm-symbolizer-14; do
    ln -s "$work/stand-in" "$work/bin/$command"
done

# scripts/test in a copy of the repository. A stage's output goes through tee: its failure is counted only
# with pipefail.
copy=$work/repository
mkdir -p "$copy/scripts"
cp "$root/scripts/test" "$copy/scripts/"
for command in scripts/install-deps scripts/configure scripts/run-ctest scripts/test-sanitizers; do
    ln -s "$work/stand-in" "$copy/$command"
done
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
run_test "the Linux configure fails" '^configure$' fails \
    "=ran: test-sanitizers" "=ran: run-ctest build-windows -j4" "!^ran: (cmake --build|run-ctest) build " \
    "!^All stages passed" "=FAILED: configure" "=FAILED: Linux tests (configure)"
run_test "a stage's first command fails, the later ones would pass" '^configure windows' fails \
    "=ran: run-ctest build -j4" "=ran: test-sanitizers" "!^ran: (cmake --build|run-ctest) build-windows" \
    "!^All stages passed" "=FAILED: configure" "=FAILED: Windows tests (Wine) (configure)"
run_test "the sanitizer stage fails" '^test-sanitizers' fails \
    "${every_stage[@]}" "!^All stages passed" "=FAILED: sanitizer and fuzz runs"
run_test "the Linux and the Windows tests fail" '^run-ctest' fails \
    "${every_stage[@]}" "!^All stages passed" "=FAILED: tests Broken" "=FAILED: tests Broken" \
    "=FAILED: Linux tests (tests Broken)" "=FAILED: Windows tests (Wine) (tests Broken)"
run_test "the package installation fails" '^install-deps' fails \
    "!^===" "!^ran: (configure|cmake|run-ctest|test-sanitizers)" \
    "=FAILED: package installation (scripts/install-deps test)"

# scripts/test-sanitizers in a copy of the repository with the fuzz targets Alpha and Beta (seeds in
# tests/fuzz/corpus/alpha and beta; Gamma, which has none, is a target in some cases) and the test programs
# BrantivexUnitTests, BrantivexHostTests (left out of the sanitizer runs) and BrantivexThreadTests. The
# stand-ins' calls follow its output as "called:" lines.
copy=$work/sanitizers
mkdir -p "$copy/scripts" "$copy/build-asan/tests/fuzz"
cp "$root/scripts/test-sanitizers" "$copy/scripts/"
ln -s "$work/stand-in" "$copy/scripts/run-ctest"
for target in Alpha Beta Gamma; do
    cp "$work/stand-in" "$copy/build-asan/tests/fuzz/Brantivex${target}Fuzzer"
done
for seeds in alpha beta; do
    mkdir -p "$copy/tests/fuzz/corpus/$seeds"
    echo seed >"$copy/tests/fuzz/corpus/$seeds/1"
done
programs="Brantivex BrantivexUnitTests BrantivexHostTests BrantivexThreadTests"
targets="$programs BrantivexFuzzSupport BrantivexAlphaFuzzer BrantivexBetaFuzzer BrantivexFuzzSeeds"
# run_sanitizers <case> <failing commands> <targets> <outcome> <expectations...>
run_sanitizers() {
    local name=$1 fails=$2 targets=$3 outcome=$4 status=0
    shift 4
    : >"$work/calls"
    STAND_IN_FAILS=$fails STAND_IN_TARGETS=$targets STAND_IN_CALLS=$work/calls PATH="$work/bin:$PATH" \
        STAND_IN_TESTS="BrantivexUnitTests BrantivexHostTests BrantivexThreadTests" \
        "$copy/scripts/test-sanitizers" 1 >"$work/output" 2>&1 || status=$?
    sed 's/^/called: /' "$work/calls" >>"$work/output"
    check "test-sanitizers: $name" "$outcome" "$status" "$work/output" "$@"
}
alpha="~^called: BrantivexAlphaFuzzer corpus /.*/tests/fuzz/corpus/alpha/? -seed=1 -max_total_time=1 "
beta="~^called: BrantivexBetaFuzzer corpus /.*/tests/fuzz/corpus/beta/? -seed=1 -max_total_time=1 "
asan_tests="~^called: run-ctest build-asan -j4 -E \^\(BrantivexHostHome\|BrantivexHostTests\|"
tsan_test="=called: run-ctest build-tsan -R BrantivexThreadTests"
every_part=("$alpha" "$beta" "$asan_tests" "$tsan_test")
# Every target named *Fuzz* is built; only the Brantivex*Fuzzer ones run.
fuzz_build="~^called: cmake --build build-asan -j[0-9]+ --target BrantivexFuzzSupport BrantivexAlphaFuzzer"
fuzz_build+=" BrantivexBetaFuzzer BrantivexFuzzSeeds$"

run_sanitizers "every part passes" '' "$targets" passes \
    "${every_part[@]}" \
    "$fuzz_build" \
    "~^called: cmake --build build-asan -j[0-9]+ --target BrantivexUnitTests BrantivexThreadTests$" \
    "~^called: cmake --build build-tsan -j[0-9]+ --target BrantivexThreadTests$" \
    "~^alpha +- +0 +0 +- +ok$" "~^beta +- +0 +0 +- +ok$"
run_sanitizers "build-asan does not configure" '^cmake -S \. -B build-asan' "$targets" fails \
    "$tsan_test" "!^called: (Brantivex|run-ctest build-asan|cmake --build build-asan)" \
    "=FAILED: configure build-asan"
run_sanitizers "the ASan test programs do not build" '^cmake --build build-asan .*--target BrantivexUnitTests' \
    "$targets" fails \
    "$alpha" "$beta" "$tsan_test" "!^called: run-ctest build-asan" "=FAILED: build-asan (test programs)"
run_sanitizers "the fuzz targets do not build" '^cmake --build build-asan .*--target BrantivexFuzzSupport' \
    "$targets" fails \
    "$asan_tests" "$tsan_test" "!^called: Brantivex" "=FAILED: build-asan (fuzz targets)"
run_sanitizers "a fuzz target fails" '^BrantivexAlphaFuzzer' "$targets" fails \
    "${every_part[@]}" "=Fuzz target alpha failed (build-asan/fuzz/alpha/fuzz.log):" \
    "~^failing: BrantivexAlphaFuzzer corpus " "~^alpha .* failed$" "~^beta .* ok$" \
    "=FAILED: fuzz target alpha"
run_sanitizers "the ASan and TSan tests fail" '^run-ctest' "$targets" fails \
    "${every_part[@]}" "=FAILED: tests in build-asan: Broken" "=FAILED: tests in build-tsan: Broken"
run_sanitizers "build-tsan does not build" '^cmake --build build-tsan ' "$targets" fails \
    "$alpha" "$beta" "$asan_tests" "!^called: run-ctest build-tsan" "=FAILED: build-tsan"
run_sanitizers "a part of each kind fails" \
    '^cmake --build build-asan .*--target BrantivexUnitTests|^BrantivexBetaFuzzer|^run-ctest build-tsan' \
    "$targets" fails \
    "$alpha" "$beta" "$tsan_test" \
    "=FAILED: build-asan (test programs)" "=FAILED: tests in build-tsan: Broken" "=FAILED: fuzz target beta"
run_sanitizers "no target named *Fuzz*" '' "$programs" fails \
    "$asan_tests" "$tsan_test" "!^called: Brantivex" "=FAILED: build-asan has no fuzz targets"
run_sanitizers "fuzz targets not named Brantivex<Name>Fuzzer" '' \
    "$programs BrantivexFuzzSupport BrantivexAlphaFuzz BrantivexBetaFuzz BrantivexFuzzSeeds" fails \
    "$asan_tests" "$tsan_test" "!^called: Brantivex" "=FAILED: build-asan has no fuzz targets"
# Gamma's seeds: no folder, an empty folder, a folder with only an empty subfolder; none holds a file.
for layout in "no seed folder:" "an empty seed folder:gamma" "only an empty subfolder:gamma/empty"; do
    folder=${layout#*:}
    [ -z "$folder" ] || mkdir -p "$copy/tests/fuzz/corpus/$folder"
    run_sanitizers "a fuzz target without seeds (${layout%%:*})" '' "$targets BrantivexGammaFuzzer" fails \
        "${every_part[@]}" "!^called: BrantivexGammaFuzzer" \
        "=FAILED: fuzz target BrantivexGammaFuzzer has no seeds in tests/fuzz/corpus/gamma/"
    rm -rf "$copy/tests/fuzz/corpus/gamma"
done
run_sanitizers "seeds without a fuzz target" '' "${targets/ BrantivexBetaFuzzer/}" fails \
    "$alpha" "$asan_tests" "$tsan_test" "!^called: BrantivexBetaFuzzer" \
    "=FAILED: no fuzz target for the seeds in tests/fuzz/corpus/beta/"

finish_checks
