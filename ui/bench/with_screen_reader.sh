#!/usr/bin/env bash
# Runs a benchmark of the window as on a blind student's machine: the world a
# screen reader meets the program in (ui/tests/accessible_session.sh: a
# virtual X server, a private D-Bus session with the accessibility bus up,
# the program's accessibility bridge on) and a client that listens to every
# event, as a screen reader does. What a press tells screen readers is then
# really sent and received.
#
#   ui/bench/with_screen_reader.sh out/build/ui/bench/program_files_bench
#
# Needs Xvfb, dbus-daemon, at-spi2-core and Python's AT-SPI client
# (tools/packages.sh, the screen-reader packages).
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
display_from=60
source "$here/../tests/accessible_session.sh"

# The listener: every object, window and focus event, as Orca asks for them.
/usr/bin/python3 -c '
import pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, "object:", "window:", "focus:")
pyatspi.Registry.start()
' >/dev/null 2>&1 &
started+=($!)
sleep 2
"$@"
