#!/usr/bin/env bash
# run-isolated.sh where unshare is refused, as root and as a normal user: it must report a skip with the
# reason and never run the command unisolated. Where the system allows the namespaces, the command must
# see an empty /opt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/unshare" <<'END'
#!/bin/sh
echo "unshare: unshare failed: Operation not permitted" >&2
exit 1
END
cat >"$work/bin/id" <<'END'
#!/bin/sh
echo "$FAKE_UID"
END
chmod +x "$work/bin/unshare" "$work/bin/id"

failed=0
for uid in 0 1000; do
    status=0
    output=$(FAKE_UID=$uid PATH="$work/bin:$PATH" "$here/run-isolated.sh" touch "$work/ran" 2>&1) || status=$?
    if [ "$status" -ne 77 ]; then
        echo "uid $uid: exit code $status instead of the skip code 77: $output"
        failed=1
    fi
    if [ -e "$work/ran" ]; then
        echo "uid $uid: the command ran without isolation"
        failed=1
        rm -f "$work/ran"
    fi
    case "$output" in
    Skipped:*"Operation not permitted"*) ;;
    *)
        echo "uid $uid: the skip gives no reason: $output"
        failed=1
        ;;
    esac
done

status=0
output=$("$here/run-isolated.sh" sh -c 'test -z "$(ls -A /opt)" && touch "$1"' sh "$work/isolated" 2>&1) ||
    status=$?
if [ "$status" -eq 77 ]; then
    echo "this system refuses the namespaces: $output"
elif [ "$status" -ne 0 ] || [ ! -e "$work/isolated" ]; then
    echo "the isolated command did not see an empty /opt (exit code $status): $output"
    failed=1
fi
exit $failed
