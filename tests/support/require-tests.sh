# Sourced by the test wrappers. run_requiring_tests <where> <command...> runs a GoogleTest program, prints its
# output and ends the script with its status; a run that skipped a test or ran none fails, since the wrapper
# exists to make those tests run. <where> completes the message "a test skipped although it ran ...".
run_requiring_tests() {
    local where=$1 status=0 output
    shift
    output=$("$@" 2>&1) || status=$?
    echo "$output"
    [ "$status" -eq 0 ] || exit "$status"
    # GoogleTest's lines, each matched at the start of a line.
    if [[ $'\n'$output == *$'\n[  SKIPPED ]'* ]]; then
        echo "a test skipped although it ran $where"
        exit 1
    fi
    if [[ $'\n'$output != *$'\n[       OK ]'* ]]; then
        echo "no test ran"
        exit 1
    fi
    exit 0
}
