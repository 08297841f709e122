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
#     one line and ends with status 1, without aborting;
#   - --check prints a line per student's file, or JSON with --json, and ends
#     with 0 when all pass, 1 when a case fails, 2 when the task or a file
#     cannot be read, CSV and JUnit XML that Python's parsers read back;
#     --student-copy writes the task without its hidden cases; --fill gives
#     back a task whose values were blanked, and refuses a wrong solution;
#     each with no display and without starting Qt's GUI, and each exits 2,
#     saying so, when standard output is a full disk or a closed pipe;
#   - --check takes a student's source (.asm) as it takes a program;
#   - --assemble writes a source as Intel HEX (and its listing), --disassemble
#     a program as a source that assembles back to the same file; a fault
#     names its line and column, status 2, and leaves an existing output
#     untouched; a standard output that cannot be written (a full disk, a
#     closed pipe) is status 2 with a line on standard error.
# Usage: command_line_test.sh PROGRAM
set -u
program="$(realpath "$1")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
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
--check alone|--check|--check
--check without students' files|t.p580task|--check t.p580task
--json without --check|--json|--json a.hex
-o without --student-copy|-o|--check t.p580task a.hex -o x.p580task
--check and --student-copy together|--student-copy|--check t.p580task a.hex --student-copy
--check after a file to open|a.hex|a.hex --check t.p580task b.hex
-o without its file|-o|--student-copy t.p580task -o
two tasks to copy|b.p580task|--student-copy a.p580task b.p580task
--json and --csv together|--csv|--check t.p580task a.hex --json --csv
--csv without --check|--csv|--student-copy t.p580task --csv
--fill without its solution|--fill|--fill t.p580task
--fill with two solutions|c.hex|--fill t.p580task b.hex c.hex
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

# The teacher's commands. QT_QPA_PLATFORM names the X platform while no
# display is set: were Qt's GUI started, the program would end with status 1.
task="$root/docs/tasks/leds-from-switches.p580task"
good="$root/tests/tasks/leds-from-switches.hex"
wrong="$root/tests/tasks/leds-from-switches.wrong.hex"
missing="$work/missing.hex"
printf 'pramiton580-task 1\ntitle T\nstart 0800\nstop 08G0\n' >"$work/broken.p580task"

# check NAME STATUS LINES ARGUMENTS...: runs the program with no display;
# expects STATUS and LINES lines on standard output, nothing on standard
# error unless the status is 2.
check() {
    local name="$1" status="$2" lines="$3"
    shift 3
    run "$name" QT_QPA_PLATFORM=xcb -- "$@"
    [ "$rc" -eq "$status" ] || fail "$name: status $rc, expected $status ($(cat "$work/$name.err"))"
    [ "$(wc -l <"$work/$name.out")" -eq "$lines" ] ||
        fail "$name: expected $lines lines on standard output, got: $(cat "$work/$name.out")"
    [ "$status" -ne 2 ] && [ -s "$work/$name.err" ] && fail "$name: wrote to standard error: $(cat "$work/$name.err")"
}
check all-pass 0 3 --check "$task" "$good" "$good"
grep -q -x -F "$good: баллы 3 из 3; пройдено 3 из 3. Задача решена." "$work/all-pass.out" ||
    fail "all-pass: no line for the reference: $(cat "$work/all-pass.out")"
check one-fails 1 3 --check "$task" "$good" "$wrong"
sed -n 2p "$work/one-fails.out" | grep -q -x -F "$wrong: баллы 1 из 3; пройдено 1 из 3. Случай «Через один»: светодиоды 00000000, а нужно 10101010." ||
    fail "one-fails: the second line does not name the failing case: $(cat "$work/one-fails.out")"
check not-read 2 4 --check "$task" "$wrong" "$missing" "$good"
grep -q -x -F "$missing: файл не прочитан: такого файла или папки нет" "$work/not-read.out" ||
    fail "not-read: the missing file is not named: $(cat "$work/not-read.out")"
tail -n 1 "$work/not-read.out" | grep -q -x -F "Решили: 1 из 3; не прочитано: 1." ||
    fail "not-read: no summary line: $(tail -n 1 "$work/not-read.out")"
check task-not-read 2 0 --check "$work/broken.p580task" "$good"
one_line "$work/task-not-read.err" "^pramiton580: .*broken\.p580task: файл задачи не прочитан: Строка 4, позиция 8: " ||
    fail "task-not-read: expected one line naming the task, line and column, got: $(cat "$work/task-not-read.err")"

# JSON: valid, with the status and every file, read or not.
for files in "$good $good" "$good $wrong $missing"; do
    read -r -a named <<<"$files"
    run json QT_QPA_PLATFORM=xcb -- --json --check "$task" "${named[@]}"
    python3 -m json.tool "$work/json.out" >/dev/null || fail "--json ($files): not JSON: $(head -c 300 "$work/json.out")"
    python3 - "$work/json.out" "$rc" "${#named[@]}" <<'PYTHON' || fail "--json ($files): $(cat "$work/json.err")"
import json, sys
results = json.load(open(sys.argv[1], encoding="utf-8"))
assert results["status"] == int(sys.argv[2]), (results["status"], sys.argv[2])
assert len(results["files"]) == int(sys.argv[3]), len(results["files"])
assert results["title"] == "Светодиоды повторяют переключатели"
for f in results["files"]:
    assert f["read"] == ("error" not in f)
    if f["read"]:
        assert f["run"] == 3 and len(f["cases"]) == 3, f
PYTHON
done

# The student's copy: on standard output, then into a file; never over the
# task itself.
check copy 0 20 --student-copy "$task"
grep -q -x 'hidden-cases 1' "$work/copy.out" || fail "copy: no count of the hidden cases"
grep -q 'Проверит преподаватель\|11000011' "$work/copy.out" && fail "copy: the hidden case is still there"
check copy-out 0 0 --student-copy "$task" -o "$work/copy.p580task"
cmp -s "$work/copy.out" "$work/copy.p580task" || fail "copy -o: the file differs from the copy printed"
cp "$task" "$work/own.p580task"
check copy-over-task 2 0 --student-copy "$work/own.p580task" -o "$work/own.p580task"
cmp -s "$task" "$work/own.p580task" || fail "copy over the task: the task was changed"
one_line "$work/copy-over-task.err" "^pramiton580: .*own\.p580task: это сам файл задачи" ||
    fail "copy over the task: expected one line, got: $(cat "$work/copy-over-task.err")"

# Sources: assembled, listed, disassembled and checked as a program.
example="$root/docs/examples/switches-on-leds"
check assemble 0 2 --assemble "$example.asm"
cmp -s "$work/assemble.out" "$example.hex" || fail "assemble: not the example's HEX: $(cat "$work/assemble.out")"
check assemble-out 0 0 --assemble "$example.asm" -o "$work/leds.hex" --listing "$work/leds.lst"
cmp -s "$work/leds.hex" "$example.hex" || fail "assemble -o: not the example's HEX"
grep -q '^0804 DB FA .*loop:' "$work/leds.lst" || fail "--listing: no row for loop: $(cat "$work/leds.lst")"
grep -q '^loop  *0804h' "$work/leds.lst" || fail "--listing: no name loop in the table"
check disassemble 0 8 --disassemble "$example.hex"
cp "$work/disassemble.out" "$work/back.asm"
check back 0 2 --assemble "$work/back.asm"
cmp -s "$work/back.out" "$example.hex" || fail "disassemble: its source assembles to another program"
printf ' ORG 800h\n STA 900h\n MVI A,300\n' >"$work/faults.asm"
check faults 2 0 --assemble "$work/faults.asm" -o "$work/leds.hex"
cmp -s "$work/leds.hex" "$example.hex" || fail "faults: the existing output was changed"
[ "$(wc -l <"$work/faults.err")" -eq 2 ] && grep -q 'faults\.asm: Строка 2, позиция 2: .*STA' "$work/faults.err" &&
    grep -q 'Строка 3, позиция 8' "$work/faults.err" ||
    fail "faults: expected a line for each fault, got: $(cat "$work/faults.err")"
QT_QPA_PLATFORM=xcb timeout 20 "$program" --assemble "$example.asm" >/dev/full 2>"$work/full.err"
rc=$?
[ "$rc" -eq 2 ] && grep -q 'стандартный вывод' "$work/full.err" ||
    fail "assemble to a full disk: status $rc, $(cat "$work/full.err")"
big="$work/big.asm"
{
    echo " ORG 800h"
    for i in $(seq 1 3000); do echo " DB 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"; done
} >"$big"
(QT_QPA_PLATFORM=xcb timeout 20 "$program" --assemble "$big" 2>"$work/pipe.err"; echo $? >"$work/pipe.rc") | head -c 10 >/dev/null
[ "$(cat "$work/pipe.rc")" -eq 2 ] && grep -q 'стандартный вывод' "$work/pipe.err" ||
    fail "assemble into a closed pipe: status $(cat "$work/pipe.rc"), $(cat "$work/pipe.err")"
check usage-options 2 0 --assemble
check listing-alone 2 0 --listing "$work/x.lst" "$example.asm"
cp "$root/docs/examples/switches-on-leds.asm" "$work/student.asm"
check source-check 0 2 --check "$task" "$work/student.asm"
grep -q -F "student.asm: баллы 3 из 3; пройдено 3 из 3" "$work/source-check.out" ||
    fail "source-check: the source was not checked: $(cat "$work/source-check.out")"

# Filling a task from the teacher's solution: each value blanked comes back
# as written; over the task itself with -o; refused, and nothing written, for
# a solution that fails the task.
# The first and last LEDs blanked, the middle ones kept for a wrong solution
# to fail.
sed -e '15s/^expect leds .*/expect leds ?/' -e '22s/^expect leds .*/expect leds ?/' "$task" \
    >"$work/blank.p580task"
check fill 0 22 --fill "$work/blank.p580task" "$good"
cmp -s "$task" "$work/fill.out" || fail "fill: not the task back: $(diff "$task" "$work/fill.out")"
# A teacher's solution as a source fills a task as its program does.
check fill-from-source 0 22 --fill "$work/blank.p580task" "$work/student.asm"
cmp -s "$task" "$work/fill-from-source.out" || fail "fill from a source: not the task back"
check blank-check 2 0 --check "$work/blank.p580task" "$good"
grep -q 'Строка 15, позиция 13: ожидание «?» не заполнено' "$work/blank-check.err" ||
    fail "blank-check: the blank is not named: $(cat "$work/blank-check.err")"
cp "$work/blank.p580task" "$work/own-blank.p580task"
check fill-over-task 0 0 --fill "$work/own-blank.p580task" "$good" -o "$work/own-blank.p580task"
cmp -s "$task" "$work/own-blank.p580task" || fail "fill over the task: not filled in place"
check fill-wrong 2 0 --fill "$work/blank.p580task" "$wrong" -o "$work/never.p580task"
[ -e "$work/never.p580task" ] && fail "fill-wrong: wrote a task from a wrong solution"
one_line "$work/fill-wrong.err" "ожидания не заполнены: .*не проходит задачу. Случай «Через один»" ||
    fail "fill-wrong: expected one line naming the case, got: $(cat "$work/fill-wrong.err")"

# CSV and JUnit over a class with a file that cannot be read, read back by
# Python's own parsers.
run csv QT_QPA_PLATFORM=xcb -- --check "$task" "$good" "$wrong" "$missing" --csv
[ "$rc" -eq 2 ] || fail "--csv: status $rc, expected 2"
run junit QT_QPA_PLATFORM=xcb -- --junit --check "$task" "$good" "$wrong" "$missing"
[ "$rc" -eq 2 ] || fail "--junit: status $rc, expected 2"
python3 - "$work/csv.out" "$work/junit.out" "$good" "$wrong" "$missing" <<'PYTHON' || fail "--csv, --junit: read back wrong"
import csv, sys, xml.etree.ElementTree as ET
csv_file, junit_file, good, wrong, missing = sys.argv[1:]
with open(csv_file, encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
assert rows[0] == ["file", "score", "max", "solved", "passed", "cases", "failed_case", "reason"], rows[0]
assert [r[0] for r in rows[1:]] == [good, wrong, missing], rows
assert rows[1][1:6] == ["3", "3", "1", "3", "3"], rows[1]
assert rows[2][1:7] == ["1", "3", "0", "1", "3", "Через один"], rows[2]
assert rows[3][7].startswith("файл не прочитан"), rows[3]
suites = ET.parse(junit_file).getroot()
assert suites.tag == "testsuites" and suites.get("errors") == "1", suites.attrib
files = suites.findall("testsuite")
assert [s.get("name") for s in files] == [good, wrong, missing]
assert len(files[0].findall("testcase")) == 6, "three cases, hidden too, and three rules"
failures = files[1].findall("testcase/failure")
assert failures and "Через один" in failures[0].get("message"), failures
assert files[2].find("error") is not None
PYTHON

# Output that cannot be written: a full disk and a pipe closed before the
# first line. Every writing command ends with status 2 and says so.
cp "$work/blank.p580task" "$work/blank2.p580task"
while IFS='|' read -r what arguments; do
    read -r -a words <<<"$arguments"
    env -u DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$program" "${words[@]}" >/dev/full 2>"$work/full.err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "$what > /dev/full: status $rc, expected 2"
    one_line "$work/full.err" "^pramiton580: стандартный вывод не записан: на диске нет места" ||
        fail "$what > /dev/full: expected one line about it, got: $(cat "$work/full.err")"
    python3 - "$program" "${words[@]}" <<'PYTHON' || fail "$what into a closed pipe"
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
env["QT_QPA_PLATFORM"] = "xcb"
done = subprocess.run(sys.argv[1:], stdout=write_end, stderr=subprocess.PIPE, env=env, timeout=20)
os.close(write_end)
err = done.stderr.decode()
assert done.returncode == 2, (done.returncode, err)
assert err.startswith("pramiton580: стандартный вывод не записан") and err.count("\n") == 1, err
PYTHON
done <<COMMANDS
--check|--check $task $good
--check --json|--check $task $good --json
--check --csv|--check $task $good --csv
--check --junit|--check $task $good --junit
--student-copy|--student-copy $task
--fill|--fill $work/blank2.p580task $good
COMMANDS

[ "$failed" -eq 0 ] && echo "command line and display: all passed"
exit "$failed"
