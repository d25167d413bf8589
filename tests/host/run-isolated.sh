#!/usr/bin/env bash
# Runs a command with a private, empty /opt where the system allows it (root with mount namespaces), so
# the plug-in loaded by the host test cannot touch the machine's all-users folder. A normal user cannot
# write /opt anyway.
set -euo pipefail
if [ "$(id -u)" -eq 0 ] && unshare -m --propagation private true 2>/dev/null; then
    exec unshare -m --propagation private sh -c 'mount -t tmpfs tmpfs /opt && exec "$@"' sh "$@"
fi
exec "$@"
