#!/usr/bin/env bash
# Starts the program as a screen reader meets it and runs screen_reader_test.py
# against it: a virtual X server, a private D-Bus session with its own
# accessibility bus, and the program with its accessibility bridge on.
# Usage: screen_reader_test.sh PROGRAM
#   (inside a D-Bus session: the CTest entry runs it under dbus-run-session)
set -u
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi

runtime="$(mktemp -d)"
export XDG_RUNTIME_DIR="$runtime"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

cleanup() {
    [ -n "${panel:-}" ] && kill "$panel" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

# The accessibility bus first, so that the program's bridge finds it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "no accessibility bus"; exit 1; }

for display in $(seq 40 60); do
    [ -e "/tmp/.X11-unix/X$display" ] || break
done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"

"$program" 2>"$runtime/program.err" &
panel=$!
timeout 120 /usr/bin/python3 "$here/screen_reader_test.py"
status=$?
if [ -s "$runtime/program.err" ]; then
    echo "the program wrote to its error output:"
    cat "$runtime/program.err"
fi
exit "$status"
