#!/usr/bin/env bash
# Runs a command with a private, empty /opt and no network where the system allows it (root with mount
# and network namespaces), so the plug-in loaded by the host test can neither touch the machine's
# all-users folder nor reach the installer service. A normal user cannot write /opt anyway.
set -euo pipefail
if [ "$(id -u)" -eq 0 ] && unshare -m -n --propagation private true 2>/dev/null; then
    exec unshare -m -n --propagation private sh -c 'mount -t tmpfs tmpfs /opt && exec "$@"' sh "$@"
fi
exec "$@"
