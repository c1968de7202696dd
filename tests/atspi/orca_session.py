# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says in a short tank session, for a blood gas and its anion gap, read from the SPEECH OUTPUT
lines of its debug log: orca_session.py TAMREL WORK_DIR. The keys go in as a user types
them; AT-SPI only moves the focus to where a session starts."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

from atspi_session import act, application, check, failures, frame, named, passes, pump, walk, \
    wait_for

here = os.path.dirname(os.path.abspath(__file__))
program_path, work = sys.argv[1], sys.argv[2]
log_path = os.path.join(work, "orca.log")
# "SPEECH OUTPUT: 'text'", then any voice and the voice's settings; the text's later lines
# are indented in the log.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{[^{}]*\}$", re.S | re.M)
CONTROL, ALT, SHIFT = 1 << 2, 1 << 3, 1 << 0
KEYS = {"Tab": 0xff09, "Return": 0xff0d, "space": 0x20, "Left": 0xff51, "Right": 0xff53,
        "Down": 0xff54, "Up": 0xff52, "Home": 0xff50, "F2": 0xffbf, "F3": 0xffc0, "F4": 0xffc1,
        "Escape": 0xff1b, **{digit: ord(digit) for digit in "0123456789."}}
# What Orca's punctuation level, "most", reads aloud as a word: in a name, none may stand.
SIGNS = re.compile(r"[;=/]|:(\s|$)")
heard = []  # every utterance so far, in order


def listen():
    if not os.path.exists(log_path):
        return
    with open(log_path, encoding="utf-8", errors="replace") as log:
        spoken = [re.sub(r"\n\s*", " ", text) for text in SPOKEN.findall(log.read())]
    heard.extend(spoken[len(heard):])


def press(key, modifiers=0):
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
    Atspi.generate_keyboard_event(KEYS[key], None, Atspi.KeySynthType.SYM)
    if modifiers:
        Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    pump(0.15)


def typed(text):
    for character in text:
        press(character)


def hear(what, keys, expected, seconds=15):
    """Does `keys`, then waits until Orca has said something that contains `expected`."""
    listen()
    start = len(heard)
    keys()
    end = time.time() + seconds
    while time.time() < end:
        pump(0.2)
        listen()
        said = heard[start:]
        if any(expected in utterance for utterance in said):
            check(True, f"{what}: Orca says {said}")
            return said
    check(False, f"{what}: Orca says {expected!r} (it said {heard[start:]})")
    return heard[start:]


def hear_walking(what, key, expected, most=40):
    """Presses `key` one line at a time, each once Orca has spoken the line before, until it
    says something that contains `expected`: a loaded machine loses no key this way."""
    listen()
    start = len(heard)
    for _ in range(most):
        before = len(heard)
        press(key)
        end = time.time() + 5
        while time.time() < end and len(heard) == before:
            pump(0.1)
            listen()
        if any(expected in utterance for utterance in heard[start:]):
            check(True, f"{what}: Orca says {heard[start:]}")
            return
    check(False, f"{what}: Orca says {expected!r} (it said {heard[start:]})")


def start_orca():
    """Orca, once it says it is on; a slow start gets a second try."""
    for attempt in range(2):
        if os.path.exists(log_path):
            os.remove(log_path)
        heard.clear()
        orca = subprocess.Popen(["/usr/bin/python3", os.path.join(here, "run_orca.py"),
                                 "--debug-file", log_path, "--user-prefs",
                                 os.path.join(work, "orca-prefs")])
        end = time.time() + 60
        while time.time() < end and orca.poll() is None:
            pump(0.5)
            listen()
            if "Screen reader on." in heard:
                return orca
        orca.kill()
        orca.wait()
        print(f"Orca did not start (attempt {attempt + 1}), {heard}", flush=True)
    check(False, "Orca starts and says it is on")
    sys.exit(1)


def focus(node):
    """Moves the focus there and waits until Orca has said so."""
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return
    hear(f"the focus on {node.name}", node.queryComponent().grabFocus, node.name)


def described(window, description):
    """The first text of the window with that description: the designed names repeat."""
    for node in walk(window):
        if node.getRole() == pyatspi.ROLE_TEXT and node.description == description:
            return node
    check(False, f"{window.name} has a text described {description!r}")
    return None


def fill(window, values):
    for description, text in values:
        field = described(window, description)
        if field is None:
            return False
        field.queryEditableText().setTextContents(text)
    return True


def warnings(app, main_window, abg):
    """A press whose result carries a warning says it with the value."""
    if not fill(abg, [("Haemoglobin, g/dL", "15"),
                      ("Arterial saturation, a fraction; above 1 read as per cent", "0.98"),
                      ("Arterial PO2, mmHg", "40")]):
        return
    focus(named(abg, "CaO2", pyatspi.ROLE_PUSH_BUTTON))
    hear("Space on CaO2 says its warning", lambda: press("space"),
         "CaO2, 19.8 mL O2 per dL. Warning, the saturation does not fit this PaO2")
    act(named(main_window, "Gas Physics", pyatspi.ROLE_PUSH_BUTTON), "Press")
    gas = frame(app, "Gas Physics")
    if not fill(gas, [("Barometric pressure, mmHg", "760"),
                      ("Inspired oxygen fraction; above 1 read as per cent", "21"),
                      ("Arterial carbon dioxide tension, mmHg", "40")]):
        return
    focus(named(gas, "PAO2", pyatspi.ROLE_PUSH_BUTTON))
    hear("Space on PAO2", lambda: press("space"), "PAO2, ")
    if not fill(gas, [("Inspired oxygen fraction; above 1 read as per cent", "40"),
                      ("Arterial PO2, mmHg", "90")]):
        return
    focus(named(gas, "A-a Gradient", pyatspi.ROLE_PUSH_BUTTON))
    hear("Space on A-a Gradient says it is worked from an earlier PAO2", lambda: press("space"),
         "Warning, PAO2 was worked for FiO2 0.21")


def walk_to(what, item):
    """Down in a closed list, one item at a time, until Orca says the item."""
    hear_walking(what, "Down", item, most=20)


def practice(app, main_window, abg):
    """A whole blood gas case by the keyboard, a wrong answer's reason and the tally; Kind
    changed by the keyboard with the focus kept; a calculation; Esc back to the result."""
    act(named(main_window, "Blood Gases", pyatspi.ROLE_PUSH_BUTTON), "Press")
    for name, text in [("ABG INTERPRETATION, PaO2", "80"), ("PaCO2", "40"), ("HCO3", "24"),
                       ("pH", "7.4")]:
        named(abg, name, pyatspi.ROLE_TEXT).queryEditableText().setTextContents(text)
    focus(named(abg, "Interpretation", pyatspi.ROLE_PUSH_BUTTON))
    hear("the interpretation", lambda: press("space"), "Interpretation, Normal")
    focus(named(abg, "Interpretation", pyatspi.ROLE_TEXT))
    hear("F3 opens Practice, which tells its case and question once settled",
         lambda: press("F3"), "notification Practice. Case ")
    window = wait_for(lambda: frame(app, "Practice"), "the Practice window is on the bus")
    number = named(window, "Case number", pyatspi.ROLE_TEXT)
    number.queryEditableText().setTextContents("48213")
    number.queryComponent().grabFocus()
    wait_for(lambda: number.getState().contains(pyatspi.STATE_FOCUSED) or None,
             "the case number takes the focus")
    hear("Return in the case number draws case 48213", lambda: press("Return"),
         "Case 48213, PaO2 77, PaCO2 32, HCO3 19, pH 7.40")
    hear("Down on the pH step says the choice", lambda: press("Down"), "Acidaemia")
    hear("a wrong answer says why, and what to do", lambda: press("Return"),
         "Not right. Acidaemia needs a pH below 7.35, this pH is 7.40. Try again, or Show "
         "Answer.")
    hear("Down again", lambda: press("Down"), "Normal")
    hear("the pH step", lambda: press("Return"), "pH, right, normal. Step 2 of 6")
    hear("Down on the PaCO2 step", lambda: press("Down"), "Low")
    hear("the PaCO2 step", lambda: press("Return"), "PaCO2, right, low")
    hear("Down on the HCO3 step", lambda: press("Down"), "Low")
    hear("the HCO3 step", lambda: press("Return"), "HCO3, right, low")
    walk_to("Down through the classes", "Compensated Metabolic Acidosis")
    hear("the classification", lambda: press("Return"), "Classification, right")
    hear("typing the expected PaCO2", lambda: typed("37"), "7")
    hear("Shift+Tab to the range", lambda: press("Tab", SHIFT), "combo box")
    walk_to("Down to below the range", "Below the range")
    hear("the compensation", lambda: press("Return"), "Compensation, right")
    walk_to("Down through the grades", "Mild Hypoxemia")
    hear("the end of the case says the tally", lambda: press("Return"),
         "Case 48213 is done, its whole working is in the Working window. This sitting, 6 "
         "steps, 5 right at the first try")
    working = frame(app, "Working")
    if working is not None:
        act(named(main_window, "Blood Gases", pyatspi.ROLE_PUSH_BUTTON), "Press")
        focus(named(abg, "Interpretation", pyatspi.ROLE_TEXT))
        hear("F3 again: Practice tells its case on the same kind", lambda: press("F3"),
             "notification Practice. Case 48213")
    # The tally on the Tab ring.
    tally = named(window, "Tally", pyatspi.ROLE_TEXT)
    check(tally is not None and tally.getState().contains(pyatspi.STATE_FOCUSABLE),
          "the tally is a read-only text on the Tab ring")
    # Kind, by the keyboard: its choice on focus and on Down, drawn on Return, focus kept.
    kind = named(window, "What to practise", pyatspi.ROLE_COMBO_BOX)
    hear("the focus on Kind says its choice", lambda: kind.queryComponent().grabFocus(),
         "Blood gas")
    title = named(window, "Case 48213 · Blood gas", pyatspi.ROLE_LABEL)
    hear("Down on Kind says the new kind", lambda: press("Down"), "Hours")
    check(kind.getState().contains(pyatspi.STATE_FOCUSED),
          "Down on Kind keeps the focus on it")
    check(named(window, "PaO2, mmHg", pyatspi.ROLE_TEXT).getState().contains(
        pyatspi.STATE_SHOWING), "Down on Kind draws no case")
    hear("Return on Kind draws an Hours case", lambda: press("Return"), "Type the Hours")
    check(kind.getState().contains(pyatspi.STATE_FOCUSED),
          "Return on Kind keeps the focus on it")
    del title
    answer = named(window, "Your Hours, in hours, to 1 decimal", pyatspi.ROLE_TEXT)
    check(answer is not None, "the answer field has its own name")
    if answer is not None:
        hear("the focus on the answer says its question", answer.queryComponent().grabFocus,
             "Type the Hours for these entries, in hours, to 1 decimal")
        hear("typing a wrong answer", lambda: typed("0.01"), "1")
        hear("a wrong answer says why", lambda: press("Return"), "Not right. ")
    hear("Esc closes Practice, and the focus is back on the interpretation",
         lambda: press("Escape"), "Interpretation read only text")
    # To Main lands in the main window.
    act(named(main_window, "Gas Physics", pyatspi.ROLE_PUSH_BUTTON), "Press")
    gas = frame(app, "Gas Physics")
    focus(named(gas, "To Main", pyatspi.ROLE_PUSH_BUTTON))
    hear("To Main lands in the main window", lambda: press("space"),
         "Tamrel Respiratory Calculator frame")


def anion_gap(app, main_window, abg):
    """F4 on the interpretation opens the Anion Gap window: its first entry heard by its
    spelled-out label, the gap announced after the press and read on Tab."""
    act(named(main_window, "Blood Gases", pyatspi.ROLE_PUSH_BUTTON), "Press")
    wait_for(lambda: abg.getState().contains(pyatspi.STATE_ACTIVE) or None, "ABGs is active")
    focus(named(abg, "Interpretation", pyatspi.ROLE_TEXT))
    hear("F4 on the interpretation opens the Anion Gap window", lambda: press("F4"),
         "Sodium, Na")
    gap = wait_for(lambda: frame(app, "Anion Gap"), "the Anion Gap window opens")
    hear("typing the sodium", lambda: typed("140"), "0")
    hear("Tab to the chloride", lambda: press("Tab"), "Chloride, Cl")
    typed("96")
    named(gap, "Bicarbonate, HCO3", pyatspi.ROLE_TEXT).queryEditableText().setTextContents("14")
    focus(named(gap, "Calculate", pyatspi.ROLE_PUSH_BUTTON))
    hear("Space on Calculate announces the gap", lambda: press("space"), "Anion gap 30 mmol per L")
    hear("Tab onto the gap", lambda: press("Tab"), "F2")


def check_punctuation():
    """Orca speaks at its default punctuation, "most", at which ':', ';', '=' and '/' are
    read as words: no name said in Practice holds one."""
    listen()
    with open(log_path, encoding="utf-8", errors="replace") as log:
        levels = set(re.findall(r"punctuation: (\w+)", log.read()))
    check("MOST" in levels, f"Orca speaks names at the punctuation level most ({levels})")
    names = [said for said in heard if re.search(r" (combo box|text|push button|label)\.$", said)
             and said.startswith(("Step ", "What to practise", "Case number", "Your ", "Tally",
                                  "Expected", "Interpretation read", "Why"))]
    signed = [said for said in names if SIGNS.search(said)]
    check(names and not signed, f"no sign is spoken in {len(names)} Practice names ({signed})")


def main():
    os.makedirs(os.path.join(work, "orca-prefs"), exist_ok=True)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1")
    program = subprocess.Popen([program_path], env=environment)
    orca = None
    try:
        app = wait_for(application, "tamrel is on the accessibility bus")
        main_window = wait_for(lambda: frame(app, "Tamrel Respiratory Calculator"),
                               "the main window is on the bus")
        orca = start_orca()
        act(named(main_window, "Gas Physics", pyatspi.ROLE_PUSH_BUTTON), "Press")
        gas = wait_for(lambda: frame(app, "Gas Physics"), "Gas Physics opens")
        wait_for(lambda: gas.getState().contains(pyatspi.STATE_ACTIVE) or None,
                 "Gas Physics is active")

        # The tank session, by the keys.
        focus(named(gas, "TANK DURATION, PSI", pyatspi.ROLE_TEXT))
        hear("typing the pressure", lambda: typed("2000"), "0")
        hear("Tab to the flow", lambda: press("Tab"), "Flow")
        hear("typing the flow", lambda: typed("2"), "2")
        said = hear("Shift+Tab back to the pressure", lambda: press("Tab", SHIFT), "2000")
        check(not any("200 " in s or s.endswith("200") for s in said),
              "2000 is heard whole, not as 200")
        for key in ("Left", "Right"):
            hear(f"Ctrl+{key} in 2000 reads a word and the program answers",
                 lambda: press(key, CONTROL), "2000")
        press("Tab")
        said = hear("Tab to the calculation button", lambda: press("Tab"), "Hours push button")
        check(not any("equals" in s for s in said), "the button's name has no sign to read")
        hear("Tab to the empty result", lambda: press("Tab"), "Hours")
        tank = named(gas, "TANK DURATION", pyatspi.ROLE_COMBO_BOX)
        focus(tank)
        hear("Alt+Down opens the list", lambda: press("Down", ALT), "Cylinder size")
        hear("Return chooses the first size", lambda: press("Return"), "E-Tank")
        calc = named(gas, "Hours", pyatspi.ROLE_PUSH_BUTTON)
        focus(calc)
        hear("Space on Hours= announces the result", lambda: press("space"), "4.7")
        said = hear("Tab onto the result", lambda: press("Tab"), "F2: the working")
        check(any(re.match(r"4\.7\b(?!\d)", utterance) for utterance in said) and
              not any(re.match(r"4\.( |$)", utterance) for utterance in said),
              f"the result is heard whole, 4.7, not 4. ({said})")

        # A flow of 0: the Input Error window, then the button again after Try Again.
        flow = named(gas, "TANK DURATION, Flow", pyatspi.ROLE_TEXT)
        flow.queryEditableText().setTextContents("0")
        focus(calc)
        hear("a press with a flow of 0", lambda: press("space"), "Input Error")
        hear("Try Again", lambda: press("space"), "Hours push button")

        # A blood gas: its interpretation announced after the press, then read on Tab.
        act(named(main_window, "Blood Gases", pyatspi.ROLE_PUSH_BUTTON), "Press")
        abg = wait_for(lambda: frame(app, "ABGs"), "ABGs opens")
        for name, text in [("ABG INTERPRETATION, PaO2", "95"), ("PaCO2", "80"),
                           ("HCO3", "30"), ("pH", "7.44")]:
            named(abg, name, pyatspi.ROLE_TEXT).queryEditableText().setTextContents(text)
        focus(named(abg, "Interpretation", pyatspi.ROLE_PUSH_BUTTON))
        hear("Space on Interpretation: announces it with its warning", lambda: press("space"),
             "Interpretation, Compensated Metabolic Alkalosis with No Hypoxemia. Warning, these "
             "values do not fit each other")
        hear("the focus on the interpretation", named(
            abg, "Interpretation", pyatspi.ROLE_TEXT).queryComponent().grabFocus,
             "Warning: these values do not fit each other")
        hear("Ctrl+Right in the interpretation reads the word it passes",
             lambda: press("Right", CONTROL), "Compensated")
        # The Working window's page, read line by line down to the map's words.
        hear("F2 opens the Working window on its page", lambda: press("F2"),
             "Working of Interpretation")
        hear_walking("Down through the page reaches the map's words", "Down",
                     "PaCO2 80, HCO3 30")
        act(named(main_window, "Blood Gases", pyatspi.ROLE_PUSH_BUTTON), "Press")
        focus(named(abg, "pH", pyatspi.ROLE_TEXT))

        warnings(app, main_window, abg)
        practice(app, main_window, abg)
        check_punctuation()
        anion_gap(app, main_window, abg)
    finally:
        if orca is not None and orca.poll() is None:
            orca.terminate()
            try:
                orca.wait(timeout=10)
            except subprocess.TimeoutExpired:
                orca.kill()
        if program.poll() is None:
            program.kill()
    print(f"orca: {len(passes)} passed, {len(failures)} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
