# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen-reader client of the program: it reads the program's accessibility tree over AT-SPI
and listens for the events a reader such as Orca speaks from, while the command driver or real
keys (xdotool) act. Each case starts the program afresh on a drive of its own.

Usage: screen_reader_client.py DRIVER SAMPLE_ACTIONCONFIG SCRATCH_FOLDER
Exit status 0 when every case holds, 1 when one fails, 77 when no accessibility bus answers."""

import os
import re
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DRIVER, SAMPLE, SCRATCH = sys.argv[1:4]
EVENT_TYPES = [
    "object:state-changed",
    "object:property-change",
    "object:text-changed",
    "object:text-selection-changed",
    "object:selection-changed",
    "focus:",
]


def pump(seconds):
    """Lets the client's main loop deliver the events of `seconds`."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


class Heard:
    """One event as the reader got it, with what it said of its source at once."""

    def __init__(self, event):
        self.type = event.type
        self.detail = event.detail1
        self.data = event.any_data if isinstance(event.any_data, str) else None
        source = event.source
        self.role = source.getRoleName() if source else ""
        self.name = source.name if source else ""

    def __repr__(self):
        return f"{self.type} {self.role} {self.name!r} {self.detail} {self.data!r}"


class Program:
    """The program under the command driver on a fresh copy of the sample drive."""

    def __init__(self, name, config=None):
        self.drive = os.path.join(SCRATCH, name)
        os.makedirs(os.path.join(self.drive, "DCIM"))
        with open(SAMPLE) as sample, open(self.config_path, "w") as target:
            target.write(config if config is not None else sample.read())
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([DRIVER, self.drive], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, env=environment)
        self.heard = []
        self.listener = self.hear
        for kind in EVENT_TYPES:
            pyatspi.Registry.registerEventListener(self.listener, kind)
        self.send("wait 800")
        self.app = self.find_application()
        pump(0.5)

    def hear(self, event):
        try:
            self.heard.append(Heard(event))
        except GLib.Error:  # from a window gone before its event was read
            pass

    @property
    def config_path(self):
        return os.path.join(self.drive, "ActionConfig")

    def config(self):
        with open(self.config_path) as config:
            return config.read()

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def act(self, command, settle=0.6):
        """A driver command, then the events it brings; returns what was heard."""
        self.heard.clear()
        answer = self.send(command)
        if answer != "ok":
            raise AssertionError(f"{command}: {answer}")
        self.send("wait 100")
        pump(settle)
        return list(self.heard)

    def keys(self, *names, settle=0.6):
        """Real key presses on the X server, to the window holding the input focus."""
        self.heard.clear()
        subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)
        self.send("wait 100")
        pump(settle)
        return list(self.heard)

    def find_application(self):
        for _ in range(50):
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            pump(0.1)
        raise AssertionError("the program never showed on the accessibility bus")

    def windows(self):
        return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]

    def close(self):
        for kind in EVENT_TYPES:
            pyatspi.Registry.deregisterEventListener(self.listener, kind)
        try:
            self.send("quit")
        except BrokenPipeError:
            pass
        self.process.wait(timeout=10)


def walk(node):
    """Every object a reader reaches below `node`, depth first."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from walk(child)


def has(node, state):
    return node.getState().contains(state)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def record(config, first, second):
    """The fields of record (first, second) of an ActionConfig text."""
    for line in config.splitlines():
        fields = line.strip("[],").split(",")
        if fields[:2] == [str(first), str(second)]:
            return fields
    return None


def heard_state(heard, state, name, value):
    return any(h.type == f"object:state-changed:{state}" and h.name == name and h.detail == value
               for h in heard)


def focus_window(program):
    """Gives the X input focus to the main window, as a click on its title would."""
    found = subprocess.run(["xdotool", "search", "--pid", str(program.process.pid),
                            "--onlyvisible", "--name", "Action"], capture_output=True, text=True)
    for window in found.stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    pump(0.3)


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


# The cases. Each names what a reader must get; each fails on a program that stays silent.

def tree_says_what_things_are(program):
    focus_window(program)
    frame = program.windows()[0]
    check(frame.getRoleName() == "frame", f"main window role {frame.getRoleName()}")
    lists = [n for n in walk(frame) if n.getRoleName() == "page tab list"]
    if check(len(lists) == 1, f"{len(lists)} page tab lists"):
        tabs = [lists[0].getChildAtIndex(i) for i in range(lists[0].childCount)]
        check([t.getRoleName() for t in tabs] == ["page tab"] * 3, f"tab list holds {tabs}")
        check([t.getIndexInParent() for t in tabs] == [0, 1, 2], "tab positions")
        check([t.name for t in tabs if has(t, pyatspi.STATE_SELECTED)] == ["General"],
              "the General tab, of the page shown, is the selected one")
        check([t.name for t in tabs if has(t, pyatspi.STATE_FOCUSED)] == ["General"],
              "the focus starts on the tab of the page shown")
    for radio in (n for n in walk(frame) if n.getRoleName() == "radio button"):
        group = radio.parent
        check(group.getRoleName() == "panel" and group.name != "" and
              all(group.getChildAtIndex(i).getRoleName() == "radio button"
                  for i in range(group.childCount)),
              f"radio button {radio.name!r} stands in {group.getRoleName()} {group.name!r}")
    check(find(frame, "panel", "TV Type") is not None, "the TV type row is a group named by it")
    hidden = [f"{n.getRoleName()} {n.name!r}" for n in walk(frame)
              if not has(n, pyatspi.STATE_SHOWING)]
    check(hidden == [], f"objects in the tree that are not showing: {hidden}")
    language = find(frame, "combo box", "Language")
    if check(language is not None, "the header's language list"):
        check(language.queryText().getText(0, -1) == "English",
              "the language list's text is its current item")
        check(language.childCount == 0, "the closed list holds no items")


def option_buttons_announce_their_state(program):
    heard = program.act("click SettingsHost PhotoTab")
    check(heard_state(heard, "selected", "Photo", 1), f"Photo tab selected, heard {heard}")
    check(heard_state(heard, "selected", "General", 0), "General tab no longer selected")
    heard = program.act("click PhotoPage TimeLapse")
    check(heard_state(heard, "checked", "Time Lapse", 1), f"Time Lapse checked, heard {heard}")
    check(heard_state(heard, "checked", "Single", 0), "Single no longer checked")

    # Space on a focused option, as a keyboard user presses it.
    focus_window(program)
    burst = find(program.windows()[0], "radio button", "Burst")
    burst.queryComponent().grabFocus()
    pump(0.3)
    heard = program.keys("space")
    check(heard_state(heard, "checked", "Burst", 1), f"Space on Burst, heard {heard}")
    check(record(program.config(), 1, 1)[3] == "2", "Space on Burst wrote burst mode")


def card_watch_changes_are_announced(program):
    config = program.config()
    general = record(config, 1, 3)
    other = "2" if general[2] == "1" else "1"
    changed = config.replace("[" + ",".join(general), "[" + ",".join(
        general[:2] + [other] + general[3:]), 1)
    program.heard.clear()
    with open(program.config_path, "w") as target:
        target.write(changed)
    program.send("wait 900")
    pump(0.6)
    name = "PAL" if other == "1" else "NTSC"
    check(heard_state(program.heard, "checked", name, 1),
          f"{name} checked by another program, heard {program.heard}")


def reset_answer_is_an_alert(program):
    program.act("click SettingsHost ResetAll")
    question = [w for w in program.windows() if w.getRoleName() == "dialog"]
    if not check(question, "the Reset All question shows"):
        return
    check(has(question[0], pyatspi.STATE_MODAL), "the question is modal")
    heard = program.act("click ResetQuestion Ok")
    check(any(h.type == "object:state-changed:showing" and h.role == "alert" and h.detail == 1
              for h in heard), f"the answer shows as an alert, heard {heard}")
    check(heard_state(heard, "checked", "3", 1), "the reset power-off option is announced")


def interval_list_takes_no_value_from_arrows(program):
    program.act("click SettingsHost PhotoTab")
    program.act("click PhotoPage TimeLapse")
    before = program.config()
    focus_window(program)
    interval = find(program.windows()[0], "combo box", "Time-lapse interval")
    if not check(interval is not None, "the interval list shows in time-lapse mode"):
        return
    interval.queryComponent().grabFocus()
    pump(0.3)
    shown = interval.queryText().getText(0, -1)
    heard = program.keys("Down", "Down")
    check(program.config() == before, "two Down presses wrote nothing")
    moved = interval.queryText().getText(0, -1)
    check(moved != shown, "the arrows move the item shown")
    check(any(h.type == "object:text-changed:insert" and h.data == moved for h in heard),
          f"the item shown is heard as the list's new text, heard {heard}")
    program.keys("Escape")
    check(interval.queryText().getText(0, -1) == shown, "Escape shows the value in use again")
    program.keys("Down", "Return")
    check(record(program.config(), 1, 1)[4] == str(int(record(before, 1, 1)[4]) + 1),
          "Enter takes the item shown")


def calendar_reads_whole_dates(program):
    program.act("click GeneralPage SetClock")
    dialog = [w for w in program.windows() if w.getRoleName() == "dialog"]
    if not check(dialog, "the date dialog shows"):
        return
    grid = [n for n in walk(dialog[0]) if n.getRoleName() == "table" and n.childCount and
            n.getChildAtIndex(0).getRoleName() == "table column header"]
    if not check(len(grid) == 1, "the calendar's days are a table with column headers"):
        return
    cells = [grid[0].getChildAtIndex(i) for i in range(grid[0].childCount)]
    headers = [c.name for c in cells if c.getRoleName() == "table column header"]
    check(headers == ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                      "Saturday"], f"the weekday headers are {headers}")
    chosen = [c.name for c in cells if has(c, pyatspi.STATE_SELECTED)]
    check(chosen == ["Friday, May 17, 2024"], f"the camera's day is read as {chosen}")
    # The title: month and year reachable by the keyboard and read with the month shown.
    title = {n.description: n for n in walk(dialog[0]) if n.getRoleName() == "push button"}
    for value in ("May", "2024"):
        button = title.get(value)
        if check(button is not None, f"a title button holds {value}: {list(title)}"):
            check(value in button.name and button.name != value, f"{value} read as {button.name!r}")
            check(has(button, pyatspi.STATE_FOCUSABLE), f"the {value} button takes the focus")
    # The time field: its time as text and as a value, and the part the arrows change named.
    field = find(dialog[0], "spin button", "Camera time")
    if check(field is not None, "the time field"):
        shown = field.queryText().getText(0, -1)
        value = field.queryValue()
        hours, minutes, seconds = (int(part) for part in shown.split(":"))
        check(value.maximumValue == 86399 and
              int(value.currentValue) in range(hours * 3600 + minutes * 60 + seconds,
                                               hours * 3600 + minutes * 60 + seconds + 3),
              f"time field {shown!r} has value {value.currentValue} of "
              f"{value.minimumValue}..{value.maximumValue}")
        check(field.description in ("Hour", "Minute", "Second"),
              f"the time field names its part: {field.description!r}")
    heard = program.act("click DateTimeSet SyncWithPc")
    focused = [h.name for h in heard if h.type == "object:state-changed:focused" and h.detail == 1]
    check(focused == ["Sync With PC"], f"one focus after Sync With PC, heard {focused}")


def date_field_reads_whole(program):
    program.act("click GeneralPage SetClock")
    dialog = [w for w in program.windows() if w.getRoleName() == "dialog"]
    if not check(dialog, "the date dialog shows"):
        return
    field = find(dialog[0], "text", "Camera date")
    if not check(field is not None, "the camera date field"):
        return
    check(has(field, pyatspi.STATE_READ_ONLY), "the camera date field is read-only")
    text = field.queryText()
    shown = text.getText(0, -1)
    check(re.fullmatch(r" \d\d - \d\d - \d{4}", shown), f"the date field shows {shown!r}")
    # A reader asks for the line, word or sentence around the caret: each is the whole date.
    end = text.characterCount
    for offset in (0, end // 2, end):
        for boundary in (pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_WORD_START,
                         pyatspi.TEXT_BOUNDARY_SENTENCE_START):
            heard = text.getTextAtOffset(offset, boundary)
            check(tuple(heard) == (shown, 0, end),
                  f"at {offset} by {boundary} the date field reads {tuple(heard)}")
    last = text.getTextAtOffset(end - 1, pyatspi.TEXT_BOUNDARY_CHAR)
    check(tuple(last) == (shown[-1], end - 1, end), f"its last character reads {tuple(last)}")


def time_field_announces_its_part(program):
    program.act("click GeneralPage SetClock")
    dialog = [w for w in program.windows() if w.getRoleName() == "dialog"]
    if not check(dialog, "the date dialog shows"):
        return
    field = find(dialog[0], "spin button", "Camera time")
    if not check(field is not None, "the time field"):
        return
    focus_window(program)
    field.queryComponent().grabFocus()
    pump(0.3)
    first = field.description
    # Quick enough that the ticking clock doesn't set the field back in between.
    heard = program.keys("Right", "Right", "Right")
    part = field.description
    check(first == "Hour" and part == "Minute", f"Right moved from {first!r} to {part!r}")
    check(any(h.type == "object:property-change:accessible-description" and
              h.name == "Camera time" for h in heard),
          f"the new part is announced, heard {heard}")
    check(any(h.type == "object:text-selection-changed" and h.name == "Camera time"
              for h in heard), f"the part's digits are announced, heard {heard}")
    text = field.queryText()
    start, end = text.getSelection(0) if text.getNSelections() == 1 else (0, 0)
    shown = text.getText(0, -1)
    check(text.getText(start, end) == shown[3:5],
          f"the selection {text.getText(start, end)!r} is the minutes of {shown!r}")


def clock_keeps_its_name(program):
    program.act("click GeneralPage SetClock")
    dialog = [w for w in program.windows() if w.getRoleName() == "dialog"]
    if not check(dialog, "the date dialog shows"):
        return
    clock = find(dialog[0], "image", "camera clock")
    if not check(clock is not None, "the clock is an image named camera clock"):
        return
    program.heard.clear()
    program.send("wait 1500")
    pump(0.3)
    renamed = [h for h in program.heard if h.type == "object:property-change:accessible-name"
               and h.role == "image"]
    check(renamed == [], f"the clock is not renamed as it ticks: {renamed}")
    check(re.fullmatch(r"\d\d:\d\d:\d\d", clock.description or ""),
          f"the clock's value is the time, got {clock.description!r}")


CASES = [
    tree_says_what_things_are,
    option_buttons_announce_their_state,
    card_watch_changes_are_announced,
    reset_answer_is_an_alert,
    interval_list_takes_no_value_from_arrows,
    calendar_reads_whole_dates,
    date_field_reads_whole,
    time_field_announces_its_part,
    clock_keeps_its_name,
]


def main():
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:  # any failure of the bus itself
        print(f"no accessibility bus: {error}", file=sys.stderr)
        return 77
    failed = 0
    for case in CASES:
        failures.clear()
        program = Program(case.__name__)
        try:
            case(program)
        except Exception as error:  # a case that breaks is a failed case, the others still run
            failures.append(f"{type(error).__name__}: {error}")
        finally:
            program.close()
        print(("PASS " if not failures else "FAIL ") + case.__name__)
        for failure in failures:
            print("    " + failure)
        failed += bool(failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
