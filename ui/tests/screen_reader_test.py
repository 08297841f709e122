#!/usr/bin/python3
"""What a screen reader finds on the running panel, through AT-SPI.

Run by screen_reader_test.sh, which gives the program a virtual X server and a
private D-Bus session with the accessibility bus. Checks, on the real program:

  - the application is named "Прамитон-580", its frame "Без имени —
    Прамитон-580" until a file is opened or saved;
  - every push button, check box, label, image and list on the board has a
    name; the switches are "X7" .. "X0";
  - a key's binding names its main keyboard keys in words ("точка, Ю");
  - one object per LED, "Светодиод 7" .. "Светодиод 0", saying whether it is
    lit, and no other object at its place;
  - each register value, "N" and "РУС ПВВ" value, and the listing, are
    labelled by their titles;
  - a refused press is signalled by the status bar, with the message;
  - after a program lights some LEDs, their objects say so;
  - a menu command's key binding ends with its shortcut, the part a screen
    reader says after the command's name;
  - the guide is a read-only text with a caret, a table row is one line.

Presses are made through the accessibility interface itself, as a screen
reader user's actions would be.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "Прамитон-580"
FRAME_NAME = "Без имени — Прамитон-580"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def find_app(timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP_NAME:
                return app
        time.sleep(0.3)
    return None


def walk(root):
    found = []

    def visit(node, depth):
        if node is None or depth > 12:
            return
        found.append(node)
        for i in range(node.childCount):
            visit(node.getChildAtIndex(i), depth + 1)

    visit(root, 0)
    return found


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def related(node, relation):
    for r in node.getRelationSet():
        if r.getRelationType() == relation:
            return [r.getTarget(i) for i in range(r.getNTargets())]
    return []


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        context.iteration(False)
        time.sleep(0.01)


def press(buttons, keys):
    for key in keys.split():
        node = buttons.get(key)
        check(node is not None, "a push button named %r" % key)
        if node is None:
            return
        node.queryAction().doAction(0)
        pump(0.2)  # a pressed button clicks after a short animation


def main():
    app = find_app()
    check(app is not None, "the application is named %r" % APP_NAME)
    if app is None:
        return
    frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
    check(any(f.getRoleName() == "frame" and f.name == FRAME_NAME for f in frames),
          "a frame named %r, found %s" % (FRAME_NAME, [f.name for f in frames]))

    nodes = walk(app)
    roles_named = ("push button", "check box", "label", "image", "list")
    board = [n for n in nodes if n.getRoleName() in roles_named]
    for n in board:
        check(n.name.strip() != "", "a %s with a name (at %s)" % (n.getRoleName(), extents(n)))

    buttons = {n.name: n for n in board if n.getRoleName() == "push button"}
    # Each key's binding: the keys of the main keyboard that press it, in
    # words a screen reader says as they are; none of the number pad's.
    bindings = {"0": "0", "9": "9", "A": "A, Ф", "F": "F, А", "УСТ.АД": "точка, Ю",
                "ЗП": "Enter", "ПУСК": "G, П", "СБРОС": "Ctrl+R, Ctrl+К"}
    for name, node in sorted(buttons.items()):
        heard = node.queryAction().getKeyBinding(0)
        if name in bindings:
            check(heard == ";;" + bindings[name],
                  "%r binds %r, found %r" % (name, bindings[name], heard))
        check("Num" not in heard, "%r binds no key of the number pad, found %r" % (name, heard))
    boxes = {n.name: n for n in board if n.getRoleName() == "check box"}
    for bit in range(8):
        check("X%d" % bit in boxes, "a switch named X%d" % bit)
    check("Авто" in boxes, "the check box «Авто»")

    # LEDs: one object each, saying whether it is lit; nothing else there.
    leds = {n.name: n for n in board if n.getRoleName() == "image"}
    check(sorted(leds) == sorted("Светодиод %d" % b for b in range(8)),
          "eight LEDs named by their bits, found %s" % sorted(leds))
    places = {}
    for n in nodes:
        try:
            places.setdefault(extents(n), []).append(n)
        except Exception:
            pass
    for name, led in leds.items():
        check(led.description.startswith("не горит"), "%s is dark at the start" % name)
        there = [n for n in places.get(extents(led), []) if n != led]
        check(not there, "nothing but %s at its place, found %s" %
              (name, [(n.getRoleName(), n.name) for n in there]))

    # Titles label their values; the listing's title labels the listing.
    titles = {"РОН А": "регистра A", "РОН В": "регистра B", "РОН С": "регистра C",
              "РОН D": "регистра D", "РОН Е": "регистра E", "РОН Н": "регистра H",
              "РОН L": "регистра L", "     N": "Длина", "РУС ПВВ": "Управляющее слово"}
    labels = {n.name: n for n in board if n.getRoleName() == "label"}
    for title, value in titles.items():
        targets = related(labels.get(title), pyatspi.RELATION_LABEL_FOR) if title in labels else []
        check(len(targets) == 1 and value in targets[0].description,
              "%r labels its value" % title)
        if targets:
            back = related(targets[0], pyatspi.RELATION_LABELLED_BY)
            check([b.name for b in back] == [title], "the value of %r is labelled by it" % title)
    listing = [n for n in board if n.getRoleName() == "list"]
    check(len(listing) == 1 and listing[0].name == "Программа", "the list named «Программа»")
    if listing and " Программа" in labels:
        check(related(labels[" Программа"], pyatspi.RELATION_LABEL_FOR) == listing,
              "the listing's title labels it")

    status = [n for n in nodes if n.getRoleName() == "status bar"]
    check(len(status) == 1, "one status bar")
    if not status:
        return
    status = status[0]

    # A refused press reaches a screen reader as it happens.
    heard = []

    # The bridge sends the changed object with the event; its name, read as
    # the event arrives, is what a screen reader speaks.
    def on_event(event):
        if event.source == status:
            heard.append(event.any_data if isinstance(event.any_data, str) else event.source.name)

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
    pump(1.0)  # the program learns that someone listens
    press(buttons, "ЗП")  # no memory cell at 0000h after start-up
    pump(2.0)
    check(any("«ЗП» не выполнено" in text and "0000" in text for text in heard),
          "the refusal is signalled by the status bar, heard %s" % heard)
    check("«ЗП» не выполнено" in status.name, "the status bar's name is the message")
    # Pressed again, refused again: heard again, though the message is the same.
    before = len(heard)
    press(buttons, "ЗП")
    pump(2.0)
    check(any("«ЗП» не выполнено" in text for text in heard[before:]),
          "the same refusal is signalled again when the key is pressed again")

    # A program lights the LEDs of bits 7, 5, 2 and 0 (A5h).
    press(buttons, "0 8 0 0 УСТ.АД 3 E ЗП 8 9 ЗП D 3 ЗП F B ЗП 3 E ЗП A 5 ЗП D 3 ЗП F 9 ЗП "
                   "0 8 0 0 УСТ.АД ПУСК ПУСК ПУСК ПУСК")
    pump(0.5)
    for bit in range(8):
        lit = bit in (7, 5, 2, 0)
        led = leds.get("Светодиод %d" % bit)
        if led is not None:
            check(led.description.startswith("горит" if lit else "не горит"),
                  "Светодиод %d says %s: %r" % (bit, "lit" if lit else "dark", led.description))
    pyatspi.Registry.deregisterEventListener(on_event, "object:property-change:accessible-name")

    check_menus_and_guide(app, nodes)


def menu_items(title):
    """The commands of the menu under a menu bar title, opened by its action."""
    title.queryAction().doAction(0)
    pump(1.0)
    popup = title.getChildAtIndex(0) if title.childCount else None
    if popup is None:
        return {}
    return {item.name: item for item in (popup.getChildAtIndex(i) for i in range(popup.childCount))
            if item is not None}


def check_menus_and_guide(app, nodes):
    bars = [n for n in nodes if n.getRoleName() == "menu bar"]
    check(len(bars) == 1, "one menu bar")
    if not bars:
        return
    titles = {t.name: t for t in (bars[0].getChildAtIndex(i) for i in range(bars[0].childCount))}
    # Name, then "letter;way;shortcuts": Orca says the last part.
    expected = {"Файл": {"Открыть…": "О;Alt+Ф, О;Ctrl+O", "Выход": "В;Alt+Ф, В;Ctrl+Q"},
                "Справка": {"Руководство": "Р;Alt+С, Р;F1"}}
    items = {}
    for menu, commands in expected.items():
        check(menu in titles, "a menu %r" % menu)
        if menu not in titles:
            return
        items = menu_items(titles[menu])
        for command, binding in commands.items():
            item = items.get(command)
            check(item is not None and item.getRoleName() == "menu item",
                  "a menu item %r in %r, found %s" % (command, menu, sorted(items)))
            if item is not None:
                heard = item.queryAction().getKeyBinding(0)
                check(heard == binding, "%r binds %r, found %r" % (command, binding, heard))

    # Справка → Руководство: the guide, a read-only text with a caret.
    if "Руководство" not in items:
        return
    items["Руководство"].queryAction().doAction(0)
    pump(1.5)
    guides = [f for f in (app.getChildAtIndex(i) for i in range(app.childCount))
              if f is not None and f.name == "Руководство — Прамитон-580"]
    check(len(guides) == 1 and guides[0].getRoleName() == "frame", "the guide's frame")
    if not guides:
        return
    texts = [n for n in walk(guides[0]) if n.name == "Руководство" and n.getRoleName() == "text"]
    check(len(texts) == 1, "the guide is a text named «Руководство»")
    if not texts:
        return
    states = texts[0].getState()
    check(states.contains(pyatspi.STATE_READ_ONLY) and states.contains(pyatspi.STATE_FOCUSABLE)
          and not states.contains(pyatspi.STATE_EDITABLE), "the guide's text is read-only")
    text = texts[0].queryText()
    whole = text.getText(0, -1)
    check(text.characterCount == len(whole) > 1000, "the guide's text is all there")
    cell = whole.find("Num ., Num ,")
    check(cell > 0, "the guide lists the keys")
    if cell > 0:
        text.setCaretOffset(cell)
        pump(0.3)
        check(text.caretOffset == cell, "the caret goes where it is set")
        line = text.getTextAtOffset(cell, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        check(line == "«УСТ.АД»\t., Ю\tNum ., Num ,\n", "a table row is one line, found %r" % line)


if __name__ == "__main__":
    main()
    if failures:
        print("%d checks failed" % len(failures))
        sys.exit(1)
    print("screen reader checks: all passed")
