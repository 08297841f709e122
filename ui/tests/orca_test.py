#!/usr/bin/python3
"""What Orca, the screen reader, says while the board is worked by keyboard.

Run by orca_test.sh (usage: orca_test.py PROGRAM SCRATCH), which makes a
private home in SCRATCH with the settings of Orca and of the speech server,
and a private D-Bus session. This starts a virtual X server, Orca, then the
program; types the keys of each step of STEPS with xdotool; and checks that
what Orca says after them matches the step's expression. It then starts the
program again with a task on its command line and does the same with
TASK_STEPS. Orca's speech is read
from its debug log, where each utterance is a line "SPEECH OUTPUT: '...'".

Orca is started by this file (see run_orca), not by /usr/bin/orca, which
  - keeps its debug log in a buffer until it exits, so nothing could be
    waited for while it runs; here the log is written line by line, and each
    step waits for its speech instead of sleeping a guessed time;
  - refuses to start while any other process named "orca" runs for the same
    user, and with --replace kills them all: the same test running in
    another working copy, or a user's own Orca, on the same machine.
Past that, Orca starts as /usr/bin/orca starts it: its settings manager, then
orca.main().
"""
import os
import re
import select
import signal
import subprocess
import sys
import time

APP_NAME = "Прамитон-580"

# The steps, in order: the keys typed, and a regular expression that Orca's
# speech after those keys must contain (re.search), still when Orca has fallen
# quiet. Keys are xdotool key names (X keysyms: Tab, space, Return, Escape,
# Right, 0 .. 9, a .. f; "ctrl+m" is M with Ctrl held), separated by spaces
# and typed one at a time, each when Orca has fallen quiet; "Tab*22" is Tab
# 22 times; "text:WORDS" types WORDS as text, with "{scratch}" the scratch
# folder, where a file of key presses "reset.txt" ("СБРОС") waits to be opened.
# The speech is Orca's utterances one per line, so "^" and "$" mark the
# start and end of an utterance. The first step types nothing: it is the
# window as it opens.
#
# Orca speaks Russian, as on the students' machines (orca_test.sh runs it in
# ru_RU.UTF-8, and this file checks that Orca asks speech-dispatcher for
# Russian): a window is "рамка", a push button "нажимаемая кнопка", a check
# box "кнопка-флажок"; a check box is "отмечено" or "не отмечено". After a
# control's name and role comes its description. Orca also echoes the keys
# ("табуляция", "пробел"). In a table, a move to another row reads the whole
# row (Orca's setting for tables), a move along the row the cell alone, after
# its column's header ("+2 заголовок столбца").


def once(address, utterance):
    """Matches when UTTERANCE is heard and ADDRESS is said once in the whole
    step: a cell's address and value heard once, not again in its description
    or a second announcement."""
    return r"\A(?![\s\S]*%s[\s\S]*%s)[\s\S]*^%s$" % (address, address, utterance)


# The board's controls in the order Tab walks them from "1", and what Orca
# says of each: a key's name, its role and the keys of the main keyboard that
# press it, as words ("точка", not "."); none of the number pad's, which
# Orca's desktop layout keeps for itself.
TAB_WALK = [
    r"2 нажимаемая кнопка 2\.", r"3 нажимаемая кнопка 3\.", r"4 нажимаемая кнопка 4\.",
    r"5 нажимаемая кнопка 5\.", r"6 нажимаемая кнопка 6\.", r"7 нажимаемая кнопка 7\.",
    r"8 нажимаемая кнопка 8\.", r"9 нажимаемая кнопка 9\.", r"A нажимаемая кнопка A, Ф\.",
    r"B нажимаемая кнопка B, И\.", r"C нажимаемая кнопка C, С\.", r"D нажимаемая кнопка D, В\.",
    r"E нажимаемая кнопка E, У\.", r"F нажимаемая кнопка F, А\.",
    r"УСТ\.АД нажимаемая кнопка точка, Ю\.", r"ЗП нажимаемая кнопка Enter\.",
    r"Программа\.", r"ПУСК нажимаемая кнопка G, П\.", r"Авто кнопка-флажок не отмечено\.",
    r"СБРОС нажимаемая кнопка Ctrl\+R, Ctrl\+К\.", r"Вкл нажимаемая кнопка\.",
]

STEPS = [
    # The window, named "Без имени" until a file is opened or saved, then the
    # key that has the focus, with the keyboard key that presses it.
    ("", r"^Без имени — Прамитон-580 рамка\.\n0 нажимаемая кнопка 0\.\nЦифра 0: "),
    # Ctrl+O: Qt's file dialog, the keyboard in the name's field. A file of
    # key presses typed there and Enter: the sentence of the presses, then the
    # keyboard back on the board, on the key that had it.
    ("ctrl+o", r"^Открыть диалог\.\nИмя файла: текст\.$"),
    ("text:{scratch}/reset.txt Return",
     r"^Открытие файла «reset\.txt»: 1 нажатие клавиш платы\. Теперь адрес 0000, "
     r"данные 0 0 0 0\.\nБез имени — Прамитон-580 рамка\.\n0 нажимаемая кнопка"),
    # Tab: the next key, its name, role, keys and description; Tab goes on
    # from the key the keyboard came back to.
    ("Tab", r"^1 нажимаемая кнопка 1\.\nЦифра 1: входит в поле данных справа"),
    # A key that presses nothing says so; so do undo, redo and copy with
    # nothing to do (undo and redo are unavailable then, not silent).
    ("h", r"^Нет такой клавиши\.$"),
    ("minus", r"^Нет такой клавиши\.$"),
    ("ctrl+z", r"^Отменено нажатие «СБРОС»\. Теперь адрес 0000, данные 0 0 0 0\.$"),
    ("ctrl+z", r"^Отменять нечего\.$"),
    ("ctrl+y", r"^Повторено нажатие «СБРОС»\. Теперь адрес 0000, данные 0 0 0 0\.$"),
    ("ctrl+y", r"^Повторять нечего\.$"),
    ("ctrl+c", r"^Копировать нечего: в листинге нет строк\.$"),
    # On through 2 .. F, "УСТ.АД", "ЗП", the listing, "ПУСК", "Авто", "СБРОС"
    # and "Вкл", each as TAB_WALK says, to the first switch, which is off.
    *[("Tab", "^" + heard + "$") for heard in TAB_WALK],
    ("Tab", r"^X7 кнопка-флажок не отмечено\.\nПереключатель X7: бит 7"),
    # Space flips the switch; Orca says its new state.
    ("space", r"^отмечено$"),
    ("space", r"^не отмечено$"),
    # Keys typed on the keyboard press the board's keys, with the focus left
    # on the switch; after each press Orca says what it changed.
    ("3", r"^Данные 0 0 0 3\.$"),
    ("0 8 0 0 period", r"^Адрес 0800\.$"),
    ("3 e Return", r"^Записано 3E по адресу 0800, следующий адрес 0801\.$"),
    # MVI A,89h; OUT 0FBh; OUT 0F9h keyed in, the start set, and stepped.
    ("8 9 Return d 3 Return f b Return d 3 Return f 9 Return 0 8 0 0 period g",
     r"^MVI A,89h: A = 89, N = 2, адрес 0802\.$"),
    ("g", r"^OUT 0FBh: N = 2, РУС ПВВ = 89, адрес 0804\.$"),
    ("g", r"^OUT 0F9h: N = 2, адрес 0806\. Светодиоды: горят 7, 3 и 0\.$"),
    # Undo and redo of that step say the LEDs too, as the step did.
    ("ctrl+z", r"^Отменено нажатие «ПУСК»\. Теперь адрес 0804, данные 0 8 0 0\. "
               r"Светодиоды: все погашены\.$"),
    ("ctrl+y", r"^Повторено нажатие «ПУСК»\. Теперь адрес 0806, данные 0 8 0 0\. "
               r"Светодиоды: горят 7, 3 и 0\.$"),
    # Back to the listing (Вкл, СБРОС, Авто, ПУСК, the listing): it is heard
    # by the row it stands on, the first; then on to the switch again.
    ("shift+Tab*5", r"^Программа\.\nСписок с 21 элементом\.\n0800 +3E\.\nMVI A,89h\.$"),
    ("Tab*5", r"^X7 кнопка-флажок не отмечено"),
    # "СБРОС" (Ctrl+R), then "ЗП", which the board refuses: its whole message.
    ("ctrl+r Return", r"^«ЗП» не выполнено: по адресу 0000h нет ячейки памяти"),
    # "ПУСК" on empty memory: the hint.
    ("0 9 0 0 period g", r"^Подсказка: код 00h по адресу 0900h плата не выполняет"),
    # F2 reads the whole board aloud.
    ("F2", r"^Адрес 0900, данные 0 9 0 0\. Регистры: A 0, B 0, C 0, D 0, E 0, H 0, L 0, "
           r"N 0, РУС ПВВ 0\. Светодиоды: все погашены\. Переключатели: все выключены\. "
           r"Шагов после «УСТ\.АД»: 1\.$"),
    # F5 runs "ПУСК" to a stop: here the empty cell at once; one sentence says
    # how many steps ran, where and why it stopped.
    ("F5", r"^Выполнена 1 команда, остановка на 0900h\. Подсказка: код 00h по адресу 0900h"),
    # F10 opens the menu at its first command, said with its shortcut; Escape
    # twice goes back to the switch.
    ("F10", r"^Открыть… Ctrl\+O\.$"),
    # Right and Left go to the next menu and back: what is said last is the
    # command lit in the menu reached and its description, never the switch
    # the keyboard came from.
    ("Right", r"^Отменить Ctrl\+Z\.\nВернуть плату[^\n]*\Z"),
    ("Left", r"^Открыть… Ctrl\+O\.\nОткрыть программу[^\n]*\Z"),
    ("Escape Escape", r"^X7 кнопка-флажок не отмечено"),
    # F1 opens the guide: a read-only text whose caret is on its first line.
    ("F1", r"^Руководство — Прамитон-580 рамка\.\nРуководство только для чтения текст\.\n"
           r"Прамитон-580\. Руководство"),
    # H goes to the next heading and says it; the down arrow reads the line
    # below it, here the next heading; Shift+H goes back.
    ("h", r"^Передняя панель, заголовок 2\.$"),
    ("Down", r"^Клавиши$"),
    ("shift+h", r"^Передняя панель, заголовок 2\.$"),
    # Escape closes the guide; the board's window has the keyboard again (its
    # title marks the bytes written since start-up).
    ("Escape", r"^Без имени\* — Прамитон-580 рамка\.\nX7 кнопка-флажок не отмечено"),
    # Вид → Память (Ctrl+M): the memory window beside the board, the keyboard
    # on the cell of the address field; Orca names the table, then the cell.
    ("ctrl+m", r"^Память\.\nтаблица с 4001 строкой 17 столбцов\n"
               r"адрес 0900, 00, не записана, следующая команда\.$"),
    # Tab leaves the table for the field "Перейти к адресу".
    ("Tab", r"^Перейти к адресу: текст\.$"),
    # An address and Enter: the keyboard on that cell, heard once; the digits
    # typed went into the field, not to the board's keys.
    ("0 8 0 1 Return", once("0801", r"адрес 0801, 89\.")),
    # A move along the row: the cell, its address and value once.
    ("Right", once("0802", r"\+2 заголовок столбца адрес 0802, D3\.")),
    # Escape closes the window; the keyboard is back on the switch it left.
    ("Escape", r"^X7 кнопка-флажок не отмечено\.$"),
    # Ctrl+Q with bytes the file does not hold: the question, read whole;
    # Escape answers Отмена, and the keyboard is back on the switch.
    ("ctrl+q", r"^тревога Прамитон-580\.\nНа плате есть несохранённые байты\. "
               r"Сохранить их перед выходом\?$"),
    ("Escape", r"^X7 кнопка-флажок не отмечено"),
]

# The program started again with a task named on its command line, as from
# the file manager: the task opens beside the board with the keyboard on its
# text; F6 takes it to the board, where the reference program is keyed, and
# Ctrl+Enter checks it, said in one sentence.
TASK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "tasks",
                    "leds-from-switches.p580task")
TASK_STEPS = [
    ("", r"^Условие: Светодиоды повторяют переключатели только для чтения текст"),
    ("F6", r"^0 нажимаемая кнопка 0\."),
    ("0 8 0 0 period 3 e Return 8 9 Return d 3 Return f b Return d b Return f a Return d 3 "
     "Return f 9 Return", r"^Записано F9 по адресу 0807, следующий адрес 0808\.$"),
    # The sentence, and not the table: the keyboard stays on the board.
    ("ctrl+Return", r"\A(?![\s\S]*Результаты проверки)[\s\S]*^Проверка: пройдено 2 из 2\. "
                    r"Задача решена; ещё 1 случай проверит преподаватель\.$"),
    # Back to the task's text, named by the task.
    ("F6", r"^Условие: Светодиоды повторяют переключатели"),
]

# Time limits, in seconds. The whole run stays well inside the CTest entry's.
WHOLE_RUN = 240
STEP_SPEECH = 20  # for a step's speech to come
QUIET = 0.5  # Orca has fallen quiet when its log has not grown for this long
QUIET_AT_MOST = 4  # waiting for quiet ends after this long anyway

# The parameters Orca sets on speech-dispatcher for each utterance, as its
# debug log records them: "SD rate 2, pitch 10, volume 100, language ru-ru".
SD_LANGUAGE = re.compile(r"^\s*SD rate [^\n]*, language (\S+)", re.M)
SPEECH = re.compile(r"^[\d:.]+ - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?\{[^\n]*\}$", re.M | re.S)
CONTINUATION = "\n" + " " * 18  # how Orca's log indents the lines of a long entry

deadline = time.monotonic() + WHOLE_RUN


class Failure(Exception):
    pass


def remaining(limit):
    """The shorter of LIMIT and the time left of the whole run."""
    left = deadline - time.monotonic()
    if left <= 0:
        raise Failure("the whole run took longer than %d s" % WHOLE_RUN)
    return min(limit, left)


class OrcaLog:
    """Orca's debug log, read as it grows: the utterances so far, in order."""

    def __init__(self, path):
        self.path = path
        self.read_to = 0  # bytes of the file taken into text
        self.text = ""  # whole lines only
        self.scanned_to = 0  # where the next utterance is looked for in text
        self.utterances = []
        self.grew_at = time.monotonic()

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.read_to)
                data = f.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n") + 1
        if end == 0:
            return
        self.read_to += end
        self.grew_at = time.monotonic()
        self.text += data[:end].decode("utf-8", errors="replace")
        for m in SPEECH.finditer(self.text, self.scanned_to):
            self.utterances.append(m.group(1).replace(CONTINUATION, "\n"))
            self.scanned_to = m.end()

    def contains(self, line):
        self.poll()
        return line in self.text

    def speech_since(self, start):
        self.poll()
        return "\n".join(self.utterances[start:])

    def wait_quiet(self):
        limit = time.monotonic() + remaining(QUIET_AT_MOST)
        while time.monotonic() < limit:
            self.poll()
            if time.monotonic() - self.grew_at >= QUIET:
                return
            time.sleep(0.05)

    def wait_for(self, pattern, start, limit):
        """Waits until the speech since utterance START matches PATTERN."""
        end = time.monotonic() + remaining(limit)
        while True:
            if re.search(pattern, self.speech_since(start), re.M):
                return True
            if time.monotonic() >= end:
                return False
            time.sleep(0.05)


class Processes:
    """The processes this run starts, stopped at its end, latest first."""

    def __init__(self):
        self.started = []

    def start(self, args, **options):
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, **options)
        self.started.append(process)
        return process

    def stop(self, process, grace=5):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        for process in reversed(self.started):
            self.stop(process)


def run(args, limit=10):
    """Runs a short command; its output, or a Failure if it fails."""
    try:
        done = subprocess.run(args, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=remaining(limit))
    except subprocess.TimeoutExpired:
        raise Failure("%s did not finish within %d s" % (" ".join(args), limit))
    if done.returncode != 0:
        raise Failure("%s failed: %s" % (" ".join(args), done.stderr.strip()))
    return done.stdout


def start_x_server(processes, scratch):
    """A virtual X server on a display number it finds free itself."""
    reader, writer = os.pipe()
    with open(os.path.join(scratch, "xvfb.log"), "w") as log:
        # -noreset: the server lives on when, between Orca's start and the
        # program's, no client is connected.
        processes.start(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1366x768x24",
                         "-nolisten", "tcp", "-noreset"], pass_fds=(writer,), stdout=log, stderr=log)
    os.close(writer)
    # The number comes in two writes, the digits and then a newline; the
    # server stops if the pipe is closed between them.
    number = b""
    end = time.monotonic() + remaining(30)
    while not number.endswith(b"\n") and time.monotonic() < end:
        ready, _, _ = select.select([reader], [], [], max(0, end - time.monotonic()))
        chunk = os.read(reader, 16) if ready else b""
        if not chunk:
            break
        number += chunk
    os.close(reader)
    number = number.decode().strip()
    if not number:
        raise Failure("the virtual X server did not start")
    os.environ["DISPLAY"] = ":" + number


def stop_speech_server(scratch):
    """Speech-dispatcher, which Orca started and which left the session."""
    runtime = os.path.join(scratch, "runtime")
    try:
        with open(os.path.join(runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")) as f:
            pid = int(f.read().strip())
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            ours = runtime.encode() in f.read()
    except (OSError, ValueError):
        return
    if not ours:
        return
    try:
        os.kill(pid, signal.SIGTERM)
        for _ in range(40):
            if not os.path.exists("/proc/%d" % pid):
                return
            time.sleep(0.05)
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass  # it stopped by itself meanwhile


def type_keys(keys, log, scratch):
    for word in keys.split():
        if word.startswith("text:"):
            log.wait_quiet()
            run(["xdotool", "type", "--delay", "30", word[len("text:"):].format(scratch=scratch)])
            continue
        key, _, times = word.partition("*")
        for _ in range(int(times or 1)):
            log.wait_quiet()
            run(["xdotool", "key", key])


def show(speech):
    return "\n".join("      " + line for line in speech.split("\n")) if speech else "      (nothing)"


def run_program(processes, scratch, log, command, steps, name):
    """Starts the program as COMMAND, types the keys of each of STEPS and
    checks Orca's speech after them; the program is stopped at the end.
    Returns how many steps failed. No window manager gives the program's
    window the keyboard focus; xdotool does."""
    start = len(log.utterances)
    program_err = open(os.path.join(scratch, "program.err"), "a")
    program = processes.start(command, stdout=program_err, stderr=subprocess.STDOUT)
    windows = run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                   "^Без имени — %s$" % APP_NAME], limit=30).split()
    run(["xdotool", "windowfocus", "--sync", windows[0]])

    failed = 0
    for number, (keys, pattern) in enumerate(steps):
        if keys:
            log.wait_quiet()
            start = len(log.utterances)
            type_keys(keys, log, scratch)
        heard = log.wait_for(pattern, start, STEP_SPEECH)
        log.wait_quiet()
        speech = log.speech_since(start)
        # What came after the match may undo it (a second announcement).
        heard = heard and re.search(pattern, speech, re.M) is not None
        what = "%sstep %d (%s)" % (name, number, keys or "the window opens")
        if heard:
            print("ok   %s: %s\n%s" % (what, pattern, show(speech)))
        else:
            failed += 1
            print("FAIL %s: expected %r in Orca's speech; heard:\n%s" % (what, pattern, show(speech)))
    processes.stop(program)
    return failed


def check_steps(processes, scratch, program):
    log_path = os.path.join(scratch, "orca-debug.log")
    log = OrcaLog(log_path)

    # The accessibility bus first, so that Orca and the program find it.
    run(["dbus-send", "--session", "--print-reply", "--reply-timeout=20000", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"], limit=30)
    start_x_server(processes, scratch)
    with open(os.path.join(scratch, "reset.txt"), "w", encoding="utf-8") as f:
        f.write("СБРОС\n")  # leaves the board as it starts

    orca_err = open(os.path.join(scratch, "orca.err"), "w")
    orca = processes.start([sys.executable, os.path.abspath(__file__), "--orca",
                            os.path.join(scratch, "home", ".local", "share", "orca"), log_path],
                           stdout=orca_err, stderr=subprocess.STDOUT)
    end = time.monotonic() + remaining(60)
    while not log.contains("ORCA: Startup complete"):
        if orca.poll() is not None or time.monotonic() >= end:
            raise Failure("Orca did not start:\n" + open(os.path.join(scratch, "orca.err")).read())
        time.sleep(0.1)
    # Orca logs its speech even with no speech server; this test wants it
    # really speaking.
    if not log.contains("SPEECH: Using speech server factory: speechdispatcherfactory"):
        raise Failure("Orca found no speech server (speech-dispatcher with espeak-ng)")
    log.wait_quiet()

    # The program, as a student starts it with Orca already running; then
    # again with a task.
    failed = run_program(processes, scratch, log, [program], STEPS, "")
    failed += run_program(processes, scratch, log, [program, TASK], TASK_STEPS, "task: ")

    # Orca asked speech-dispatcher for Russian, every time: in another
    # language the voice would read the Cyrillic letter by letter.
    log.poll()
    languages = sorted(set(SD_LANGUAGE.findall(log.text)))
    if not languages or any(not language.lower().startswith("ru") for language in languages):
        print("FAIL locale: Orca asked speech-dispatcher for %s, not for Russian only (LANG=%s)"
              % (", ".join(languages) or "no language", os.environ.get("LANG", "")))
        failed += 1

    # Orca says goodbye and stops; its speech server, which is not its
    # child, is stopped by main() whatever happened here.
    processes.stop(orca, grace=15)
    if failed:
        for name in ("orca.err", "program.err"):
            text = open(os.path.join(scratch, name)).read().strip()
            if text:
                print("%s:\n%s" % (name, text[-3000:]))
    return failed


def run_orca(prefs, log_path):
    """Orca, as /usr/bin/orca starts it with --debug-file, but with its
    debug log written line by line (see the top of this file)."""
    from orca import debug

    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log_path, "w", buffering=1, encoding="utf-8")
    from orca import orca

    manager = orca.getSettingsManager()
    manager.activate(prefs, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--orca":
        return run_orca(sys.argv[2], sys.argv[3])
    program, scratch = sys.argv[1], sys.argv[2]
    processes = Processes()
    try:
        failed = check_steps(processes, scratch, program)
    except Failure as failure:
        print("FAIL", failure)
        return 1
    finally:
        processes.stop_all()
        stop_speech_server(scratch)
        keep = os.environ.get("BOARD_ORCA_LOG")
        if keep:
            subprocess.run(["cp", os.path.join(scratch, "orca-debug.log"), keep], check=False)
    if failed:
        print("%d of %d steps failed" % (failed, len(STEPS) + len(TASK_STEPS)))
        return 1
    print("Orca's speech: all %d steps as expected" % (len(STEPS) + len(TASK_STEPS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
