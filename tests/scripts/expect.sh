# shellcheck shell=bash
# Sourced by the script checks: compares a run's exit status and output with what a case expects. Each
# expectation is
#   "=line"  a line of the output; the "=FAILED: ..." ones are all its "FAILED:" lines, in order
#   "~regex" a line that matches
#   "!regex" no line matches
# and a run's exit status is "passes" (0), "fails" (not 0) or "skips" (77).
problems=0
# check <case> <passes|fails|skips> <exit status> <output file> <expectations...>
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
    elif [ "$outcome" = fails ] && { [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; }; then
        wrong+=("exit status $status instead of a failure")
    elif [ "$outcome" = skips ] && [ "$status" -ne 77 ]; then
        wrong+=("exit status $status instead of 77 (a skip)")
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

# Checks a test wrapper on the stand-in program $work/program:
#   run_wrapper <wrapper> <case> <environment> <outcome> <program's lines...> -- <expectations...>
# The environment is words VAR=value. A function after_wrapper, where defined, runs after the wrapper and may
# add lines to $work/output before the check.
run_wrapper() {
    local wrapper=$1 name=$2 environment=$3 outcome=$4 status=0
    shift 4
    local -a lines=() variables
    while [ "$1" != -- ]; do
        lines+=("$1")
        shift
    done
    shift
    read -ra variables <<<"$environment"
    env "${variables[@]}" "$wrapper" "$work/program" "${lines[@]}" >"$work/output" 2>&1 || status=$?
    if declare -F after_wrapper >/dev/null; then
        after_wrapper
    fi
    check "$(basename "$wrapper" .sh): $name" "$outcome" "$status" "$work/output" "$@"
}

# Ends the checks with a failure when a case went wrong.
finish_checks() {
    if [ "$problems" -gt 0 ]; then
        echo "$problems cases went wrong"
        exit 1
    fi
}
