# The world a screen reader meets the program in, for a script to source
# before it starts anything: a private D-Bus session with its own
# accessibility bus, a private runtime folder, Qt's accessibility bridge
# always on, and a virtual X server on the first free display from
# ${display_from:-40} on. The screen-reader test and the benchmarks run
# with a screen reader listening both source it.
#
#   here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
#   source "$here/accessible_session.sh"    # re-runs the script in a session
#   "$program" & started+=($!)              # stopped when the script exits
#
# After it: DISPLAY names the server, $runtime is the private folder (removed
# at exit), and `started` holds the ids of what runs in the world; the
# script adds its own, and all are stopped, the latest first, when it exits.
# Needs Xvfb, dbus-daemon and at-spi2-core (tools/packages.sh).

# Outside a session, the calling script runs again inside a new one.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- "$0" "$@"
fi

runtime="$(mktemp -d)"
export XDG_RUNTIME_DIR="$runtime"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

started=()
stop_started() {
    local i
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap stop_started EXIT

# The accessibility bus first, so that the program's bridge finds it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null || { echo "no accessibility bus"; exit 1; }

display_from="${display_from:-40}"
for display in $(seq "$display_from" $((display_from + 20))); do
    [ -e "/tmp/.X11-unix/X$display" ] || break
done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"
