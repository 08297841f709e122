#!/usr/bin/env bash
# The program takes no command line and needs a display:
#   - with no display at all, and with one that cannot be reached, it says so
#     in one line and ends with a failure status, without aborting;
#   - Qt's own options do not act: asked for the X11 platform with no X
#     server, it still runs on the platform the environment names.
# Usage: command_line_test.sh PROGRAM
set -u
program="$1"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# expect_no_display DESCRIPTION ENV...: the program must end at once with a
# failure status and exactly one line on its error output.
expect_no_display() {
    local what="$1"
    shift
    local err rc
    err="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$program" 2>&1 >/dev/null)"
    rc=$?
    if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ] || [ "$rc" -ge 128 ]; then
        fail "$what: status $rc, expected a plain failure"
    fi
    if [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || ! printf '%s' "$err" | grep -q 'дисплей'; then
        fail "$what: expected one line about the display, got: $err"
    fi
}

expect_no_display "no display"
expect_no_display "a display that is not there" DISPLAY=:97

runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
    timeout 3 "$program" -platform xcb -reverse -style windows -stylesheet /nonexistent \
    >/dev/null 2>"$runtime/err"
rc=$?
[ "$rc" -eq 124 ] || fail "with Qt's options on its command line: status $rc, expected still running ($(cat "$runtime/err"))"

[ "$failed" -eq 0 ] && echo "command line and display: all passed"
exit "$failed"
