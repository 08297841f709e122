#!/usr/bin/env bash
# Runs a benchmark of the window as on a blind student's machine: a virtual X
# server, a private D-Bus session with the accessibility bus up, the
# program's accessibility bridge on, and a client that listens to every
# event, as a screen reader does. What a press tells screen readers is then
# really sent and received.
#
#   ui/bench/with_screen_reader.sh out/build/ui/bench/program_files_bench
#
# Needs Xvfb, dbus-daemon, at-spi2-core and Python's AT-SPI client
# (tools/packages.sh, the screen-reader packages).
set -u
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi
runtime="$(mktemp -d)"
export XDG_RUNTIME_DIR="$runtime"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

cleanup() {
    [ -n "${listener:-}" ] && kill "$listener" 2>/dev/null
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "no accessibility bus"; exit 1; }
for display in $(seq 60 80); do
    [ -e "/tmp/.X11-unix/X$display" ] || break
done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"

# The listener: every object, window and focus event, as Orca asks for them.
/usr/bin/python3 -c '
import pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, "object:", "window:", "focus:")
pyatspi.Registry.start()
' >/dev/null 2>&1 &
listener=$!
sleep 2
"$@"
