#!/usr/bin/env bash
# Runs a command with a private, empty /opt and no network (mount and network namespaces; a normal user
# gets them inside a user namespace of its own), so the plug-in loaded by the host test can neither touch
# the machine's all-users folder nor reach the installer service. Where the system refuses the
# namespaces (a container without the capability, a chroot), the command does not run: the script
# prints the reason and exits with 77, which CTest reports as a skip.
set -euo pipefail
options=(-m -n --propagation private)
if [ "$(id -u)" -ne 0 ]; then
    options=(-r "${options[@]}")
fi
isolated() {
    unshare "${options[@]}" sh -c 'mount -t tmpfs tmpfs /opt && exec "$@"' sh "$@"
}
if ! refusal=$(isolated true 2>&1); then
    echo "Skipped: cannot give the plug-in a private /opt and no network (unshare ${options[*]}): ${refusal:-refused}"
    exit 77
fi
isolated "$@"
