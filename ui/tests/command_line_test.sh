#!/usr/bin/env bash
# The program as started from a shell, `pramiton580 [FILE]`:
#   - --help, -h, --version and -V print to standard output and end with
#     status 0, with no display at all;
#   - an unknown option, each of Qt's own options and a second file are
#     refused: one line on standard error naming the argument, status 2,
#     and Qt's options never act;
#   - after "--" a name that begins with "-" is a file, and the program runs;
#   - a name that is not valid UTF-8 reaches the disk as its bytes: the file
#     opens;
#   - a named pipe is refused at once, named on standard error, and the
#     program runs on;
#   - with no display, with one that cannot be reached, and with Wayland
#     asked for where there is only an X display, it says what is missing in
#     one line and ends with status 1, without aborting.
# Usage: command_line_test.sh PROGRAM
set -u
program="$(realpath "$1")"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# run NAME ENV... -- ARGUMENTS...: runs the program on no display at all (or
# the ENV given) for at most 20 seconds; leaves its status in $rc and its
# output in $work/NAME.out and $work/NAME.err.
run() {
    local name="$1"
    shift
    local settings=()
    while [ "$1" != "--" ]; do
        settings+=("$1")
        shift
    done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
        "${settings[@]}" timeout 20 "$program" "$@" >"$work/$name.out" 2>"$work/$name.err"
    rc=$?
}

# one_line FILE PATTERN: FILE holds exactly one line, and it matches PATTERN.
one_line() {
    [ "$(wc -l <"$1")" -eq 1 ] && grep -q -e "$2" "$1"
}

# Help and version: standard output, status 0, nothing on standard error,
# no display needed.
for option in --help -h; do
    run help -- "$option"
    [ "$rc" -eq 0 ] || fail "$option: status $rc, expected 0"
    grep -q 'pramiton580 \[ФАЙЛ\]' "$work/help.out" || fail "$option: no synopsis on standard output"
    [ -s "$work/help.err" ] && fail "$option: wrote to standard error: $(cat "$work/help.err")"
done
for option in --version -V; do
    run version -- "$option"
    [ "$rc" -eq 0 ] || fail "$option: status $rc, expected 0"
    head -n 1 "$work/version.out" | grep -q -E '^pramiton580 [0-9]+\.[0-9]+\.[0-9]+$' ||
        fail "$option: first line is not 'pramiton580 VERSION': $(head -n 1 "$work/version.out")"
    [ -s "$work/version.err" ] && fail "$option: wrote to standard error: $(cat "$work/version.err")"
done

# Refused: one line naming the argument, status 2, nothing on standard
# output. Qt's options are refused on a platform where the program would
# otherwise run, so that acting on them would show as running on.
while IFS='|' read -r what named arguments; do
    read -r -a words <<<"$arguments"
    run refused QT_QPA_PLATFORM=offscreen -- "${words[@]}"
    [ "$rc" -eq 2 ] || fail "$what ($arguments): status $rc, expected 2"
    one_line "$work/refused.err" "^pramiton580: .*«$named»" ||
        fail "$what ($arguments): expected one line naming «$named», got: $(cat "$work/refused.err")"
    [ -s "$work/refused.out" ] && fail "$what: wrote to standard output"
done <<'EOF'
an unknown option|-x|-x
an unknown long option|--verbose|--verbose
Qt's -platform|-platform|-platform xcb
Qt's -reverse|-reverse|-reverse
Qt's -style|-style|-style windows
Qt's -stylesheet|-stylesheet|-stylesheet /nonexistent
two files|b.hex|a.hex b.hex
two files after --|-b.hex|-- a.hex -b.hex
EOF

# After "--", "-x.hex" is a file: the program opens it and runs on.
# At 0800h: MVI A,89h; OUT 0FBh.
printf ':040800003E89D3FB5F\n:00000001FF\n' >"$work/-x.hex"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/runtime" timeout 3 "$program" -- -x.hex >/dev/null 2>"$work/dash.err")
rc=$?
[ "$rc" -eq 124 ] || fail "-- -x.hex: status $rc, expected still running ($(cat "$work/dash.err"))"
grep -q 'параметр' "$work/dash.err" && fail "-- -x.hex: refused as an option: $(cat "$work/dash.err")"

# opens_at_start NAME FILE: starts the program with FILE for 3 seconds in
# $work; leaves its status in $rc and its standard error in $work/NAME.err.
opens_at_start() {
    local name="$1" file="$2"
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="$work/runtime" timeout 3 "$program" "$file" >/dev/null 2>"$work/$name.err")
    rc=$?
}

# A name with a byte that is no UTF-8 (0FFh): the file is there and opens,
# and nothing is said about it.
printf ':040800003E89D3FB5F\n:00000001FF\n' >"$work/bad"$'\xff'".hex"
opens_at_start bad-name "bad"$'\xff'".hex"
[ "$rc" -eq 124 ] || fail "a name not in UTF-8: status $rc, expected still running"
grep -q '^pramiton580:' "$work/bad-name.err" &&
    fail "a name not in UTF-8: refused: $(grep '^pramiton580:' "$work/bad-name.err")"

# A named pipe with no writer: refused at once, for what it is, and the
# window stays.
mkfifo "$work/pipe.hex"
opens_at_start pipe pipe.hex
[ "$rc" -eq 124 ] || fail "a named pipe: status $rc, expected still running"
grep -q '^pramiton580: pipe.hex: .*именованный канал' "$work/pipe.err" ||
    fail "a named pipe: expected a line that names it, got: $(cat "$work/pipe.err")"

# No display: one line about the display, status 1.
expect_no_display() {
    local what="$1" pattern="$2"
    shift 2
    run display "$@" --
    [ "$rc" -eq 1 ] || fail "$what: status $rc, expected 1"
    one_line "$work/display.err" "дисплей.*$pattern" ||
        fail "$what: expected one line about the display naming '$pattern', got: $(cat "$work/display.err")"
}
expect_no_display "no display" "не заданы ни DISPLAY"
expect_no_display "a display that is not there" "DISPLAY=:97 недоступен" DISPLAY=:97
# Wayland asked for, with only an X display set and no Wayland compositor:
# the line names what was asked for and never claims that DISPLAY is unset.
expect_no_display "Wayland asked for, only DISPLAY set" "QT_QPA_PLATFORM=wayland.*DISPLAY=:97 задан" \
    QT_QPA_PLATFORM=wayland DISPLAY=:97
grep -q 'не заданы ни\|: DISPLAY не задан' "$work/display.err" &&
    fail "Wayland asked for: claims DISPLAY is unset: $(cat "$work/display.err")"

[ "$failed" -eq 0 ] && echo "command line and display: all passed"
exit "$failed"
