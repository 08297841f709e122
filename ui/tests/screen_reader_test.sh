#!/usr/bin/env bash
# Starts the program as a screen reader meets it (accessible_session.sh: a
# virtual X server, a private D-Bus session with its own accessibility bus,
# the accessibility bridge on) and runs screen_reader_test.py against it.
# Usage: screen_reader_test.sh PROGRAM
set -u
program="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/accessible_session.sh"

"$program" 2>"$runtime/program.err" &
started+=($!)
timeout 120 /usr/bin/python3 "$here/screen_reader_test.py"
status=$?
if [ -s "$runtime/program.err" ]; then
    echo "the program wrote to its error output:"
    cat "$runtime/program.err"
fi
exit "$status"
