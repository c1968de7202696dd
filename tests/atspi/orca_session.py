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

from atspi_session import act, application, check, failures, frame, named, passes, pump, \
    wait_for

here = os.path.dirname(os.path.abspath(__file__))
program_path, work = sys.argv[1], sys.argv[2]
log_path = os.path.join(work, "orca.log")
# "SPEECH OUTPUT: 'text'", then any voice and the voice's settings; the text's later lines
# are indented in the log.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{[^{}]*\}$", re.S | re.M)
CONTROL, ALT, SHIFT = 1 << 2, 1 << 3, 1 << 0
KEYS = {"Tab": 0xff09, "Return": 0xff0d, "space": 0x20, "Left": 0xff51, "Right": 0xff53,
        "Down": 0xff54, "F2": 0xffbf, "F4": 0xffc1, **{digit: ord(digit) for digit in "0123456789."}}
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
        hear("Space on Interpretation: announces it", lambda: press("space"),
             "Interpretation, Compensated")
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

        # The Anion Gap window by F4 on the interpretation: the first entry heard, the gap
        # announced after the press and read on Tab.
        focus(named(abg, "Interpretation", pyatspi.ROLE_TEXT))
        hear("F4 on the interpretation opens the Anion Gap window", lambda: press("F4"),
             "Sodium, Na")
        gap = wait_for(lambda: frame(app, "Anion Gap"), "the Anion Gap window opens")
        hear("typing the sodium", lambda: typed("140"), "0")
        hear("Tab to the chloride", lambda: press("Tab"), "Chloride, Cl")
        typed("96")
        named(gap, "Bicarbonate, HCO3", pyatspi.ROLE_TEXT).queryEditableText() \
            .setTextContents("14")
        focus(named(gap, "Calculate", pyatspi.ROLE_PUSH_BUTTON))
        hear("Space on Calculate announces the gap", lambda: press("space"),
             "Anion gap, 30 mmol/L")
        hear("Tab onto the gap", lambda: press("Tab"), "F2: the working")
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
