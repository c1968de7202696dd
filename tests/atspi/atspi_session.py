# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's session with Tamrel over AT-SPI: every control a user operates has a
name, unique in its window, with no trailing sign; an empty result heard on Tab; a tank
calculation typed through EditableText and chosen and pressed through actions, the open
item list a child of its list, the press announced on the focused button; every text
boundary at every offset answered at once and one attribute run over each field's text;
the Input Error window announced as an alert, and the focus back where it was after Try
Again; the Working window opened by F2, read, and closed by Esc with the focus back on the
result; To Main leaves the Working window behind; the Anion Gap window opened by F4 on the
interpretation, calculated through EditableText and actions, its gap said and read."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# A call the program does not answer fails after this long instead of hanging the session.
Atspi.set_timeout(2000, 15000)

failures = []
passes = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    (passes if condition else failures).append(what)


def pump(seconds=0.05):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(find, what, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        pump(0.1)
    check(False, what)
    sys.exit(1)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() in ("tamrel", "tamrel respiratory calculator"):
            return app
    return None


def frame(app, title):
    for window in app:
        if window is not None and window.name == title:
            return window
    return None


def active_frame(app, title, what):
    """The window titled `title` once it is active."""
    return wait_for(lambda: (lambda w: w if w is not None and w.getState().contains(
        pyatspi.STATE_ACTIVE) else None)(frame(app, title)), what)


def key_on_interpretation(app, main_window, key):
    """Opens Blood Gases, puts the focus on its interpretation and presses `key` there."""
    act(named(main_window, "Blood Gases", pyatspi.ROLE_PUSH_BUTTON), "Press")
    abg = active_frame(app, "ABGs", "Blood Gases is active")
    interpretation = named(abg, "Interpretation", pyatspi.ROLE_TEXT)
    interpretation.queryComponent().grabFocus()
    wait_for(lambda: interpretation.getState().contains(pyatspi.STATE_FOCUSED) or None,
             "the interpretation takes the focus")
    pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_SYM)
    return abg, interpretation


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


OPERATED = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT}


def controls(window):
    # A list's text part is the list itself to its user.
    return [node for node in walk(window) if node.getRole() in OPERATED and
            node.getState().contains(pyatspi.STATE_SHOWING) and
            not (node.parent is not None and node.parent.getRole() == pyatspi.ROLE_COMBO_BOX)]


def named(window, name, role=None):
    for node in walk(window):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def act(node, action):
    acts = node.queryAction()
    for i in range(acts.nActions):
        if acts.getName(i) == action:
            acts.doAction(i)
            pump(0.2)
            return
    check(False, f"{node.name} offers {action}")


def check_names(window):
    seen = {}
    operated = controls(window)
    for node in operated:
        if not node.name:
            check(False, f"{window.name}: a {node.getRoleName()} has a name")
        # A result is named by its button: the two differ in their role.
        seen.setdefault((node.name, node.getRole()), []).append(node)
    doubles = [name for (name, _), nodes in seen.items() if name and len(nodes) > 1]
    check(not doubles and all(node.name for node in operated),
          f"{window.name}: each of its {len(operated)} controls has a name of its own "
          f"{doubles or ''}")
    signed = [node.name for node in operated if node.name.endswith(("=", ":"))]
    check(not signed, f"{window.name}: no name ends in a sign ({signed})")


BOUNDARIES = [("WORD_START", pyatspi.TEXT_BOUNDARY_WORD_START),
              ("WORD_END", pyatspi.TEXT_BOUNDARY_WORD_END),
              ("SENTENCE_START", pyatspi.TEXT_BOUNDARY_SENTENCE_START)]


def check_reading(window, name, expected):
    """Every boundary at every offset, the end included, answers at once with a piece of
    the text that holds the offset; a number is one word; one attribute run spans it all."""
    field = named(window, name, pyatspi.ROLE_TEXT)
    text = field.queryText()
    whole = text.getText(0, -1)
    if expected is not None:
        check(whole == expected, f"{name} holds {expected!r} ({whole!r})")
    wrong = []
    slowest = 0.0
    for label, boundary in BOUNDARIES:
        for offset in range(len(whole) + 1):
            start = time.time()
            try:
                piece, begin, end = text.getTextAtOffset(offset, boundary)
            except GLib.Error as error:
                check(False, f"{name}: {label} at {offset} answers ({error.message})")
                sys.exit(1)
            slowest = max(slowest, time.time() - start)
            holds = begin <= offset <= end and (begin < end or offset == len(whole))
            if piece != whole[begin:end] or not holds or (
                    expected is not None and " " not in whole and piece != whole):
                wrong.append((label, offset, piece, begin, end))
    check(not wrong and slowest < 0.5,
          f"{name}: WORD_START, WORD_END and SENTENCE_START at each of its {len(whole) + 1} "
          f"offsets answer within {slowest:.3f} s {wrong[:4] or ''}")
    run = text.getAttributeRun(0, False)
    check((run[1], run[2]) == (0, len(whole)),
          f"{name}: the attribute run at 0 spans the whole text ({run[1]}, {run[2]})")


def text_of(node):
    return node.queryText().getText(0, -1)


TAB, F2, ESCAPE = 0xFF09, 0xFFBF, 0xFF1B  # X keysyms


def focused_in(window):
    return [node for node in controls(window) if node.getState().contains(pyatspi.STATE_FOCUSED)]


def check_working_window(app, window, result_name, heading):
    """F2 on a result opens the Working window with its page focused, which reads the
    result's working; Esc closes it, and the focus is back on the result."""
    result = named(window, result_name, pyatspi.ROLE_TEXT)
    result.queryComponent().grabFocus()
    wait_for(lambda: result.getState().contains(pyatspi.STATE_FOCUSED) or None,
             f"{result_name} takes the focus")
    pyatspi.Registry.generateKeyboardEvent(F2, None, pyatspi.KEY_SYM)
    working = active_frame(app, "Working", "F2 opens the Working window, active")
    page = wait_for(lambda: next((node for node in focused_in(working)
                                  if node.getRole() == pyatspi.ROLE_TEXT), None),
                    "the Working window's page has the focus")
    check(page.name == f"Working of {result_name}", f"the page is named ({page.name!r})")
    check(text_of(page).startswith(heading), f"the page reads {heading!r} first "
          f"({text_of(page)[:40]!r})")
    pyatspi.Registry.generateKeyboardEvent(ESCAPE, None, pyatspi.KEY_SYM)
    wait_for(lambda: window.getState().contains(pyatspi.STATE_ACTIVE) or None,
             f"Esc makes {window.name} active again")
    gone = frame(app, "Working")
    check(gone is None or not gone.getState().contains(pyatspi.STATE_SHOWING),
          "Esc closes the Working window")
    back = wait_for(lambda: focused_in(window) or None, f"a control of {window.name} has the focus")
    check([node.name for node in back] == [result_name],
          f"the focus is back on {result_name} ({[n.name for n in back]})")


F3, F4, RETURN, F10 = 0xFFC0, 0xFFC1, 0xFF0D, 0xFFC7  # X keysyms


def check_working_page(app, main_window, news, focused):
    """The interpretation's Working page: the map's line is the map's words, with no object
    character for its picture; the Pressures list's text is its choice and no name in the
    window ends in a sign; the result's menu opens on Show Working, and Copy Working says it
    copied."""
    abg, result = key_on_interpretation(app, main_window, F2)
    working = active_frame(app, "Working", "F2 opens the Working window on the interpretation")
    page = wait_for(lambda: next((node for node in focused_in(working)
                                  if node.getRole() == pyatspi.ROLE_TEXT), None),
                    "the Working window's page has the focus")
    whole = text_of(page)
    check("\ufffc" not in whole, "no object character stands for the map on the page")
    at = whole.find("PaCO2 80, HCO3 30")
    line = page.queryText().getTextAtOffset(max(at, 0), pyatspi.TEXT_BOUNDARY_LINE_START)[0]
    check(at >= 0 and line.startswith("PaCO2 80, HCO3 30"),
          f"the map's line is its words ({line!r})")
    check_names(working)
    units = named(working, "Pressures", pyatspi.ROLE_COMBO_BOX)
    check(units is not None and text_of(units) == "mmHg",
          f"the Pressures list's text is its choice ({units and text_of(units)!r})")
    pyatspi.Registry.generateKeyboardEvent(ESCAPE, None, pyatspi.KEY_SYM)
    wait_for(lambda: result.getState().contains(pyatspi.STATE_FOCUSED) or None,
             "Esc gives the focus back to the interpretation")
    focused.clear()
    Atspi.generate_keyboard_event(1, None, Atspi.KeySynthType.LOCKMODIFIERS)  # Shift
    Atspi.generate_keyboard_event(F10, None, Atspi.KeySynthType.SYM)
    Atspi.generate_keyboard_event(1, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    # The menu is no window of the application: it is found by its focused item.
    def menu_item(node):
        try:
            return node.getRole() == pyatspi.ROLE_MENU_ITEM
        except GLib.Error:  # gone since it had the focus
            return False

    opened = wait_for(lambda: next((node for node in reversed(focused) if menu_item(node)),
                                   None),
                      "Shift+F10 opens the result's menu with an item focused")
    check(opened.name.startswith("Show Working"),
          f"the menu opens on Show Working ({opened.name!r})")
    item = next((node for node in opened.parent if node is not None and
                 node.name.startswith("Copy Working")), None)
    check(item is not None, "the menu offers Copy Working")
    if item is None:
        return
    news.clear()
    act(item, "Press")
    wait_for(lambda: ("notification", "Working copied", "") in news or None,
             f"Copy Working says it copied ({news})")
    check(True, "Copy Working says it copied, as a notification")


def check_anion_gap(app, main_window, news):
    """F4 on the interpretation opens the Anion Gap window with the gas's HCO3; its entries
    typed through EditableText and Calculate pressed by its action, the gap is said as a
    notification and read by boundaries; F2 on it opens its working; Esc hides the window."""
    abg, interpretation = key_on_interpretation(app, main_window, F4)
    gap = active_frame(app, "Anion Gap", "F4 on the interpretation opens the Anion Gap window, active")
    check_names(gap)
    bicarbonate = named(gap, "Bicarbonate, HCO3", pyatspi.ROLE_TEXT)
    check(text_of(bicarbonate) == "30",
          f"the Anion Gap window holds the gas's HCO3 ({text_of(bicarbonate)!r})")
    for name, typed in [("Sodium, Na", "140"), ("Chloride, Cl", "96"),
                        ("Bicarbonate, HCO3", "14")]:
        named(gap, name, pyatspi.ROLE_TEXT).queryEditableText().setTextContents(typed)
    calculate = named(gap, "Calculate", pyatspi.ROLE_PUSH_BUTTON)
    calculate.queryComponent().grabFocus()
    pump(0.3)
    news.clear()
    act(calculate, "Press")
    said = wait_for(lambda: next((name for kind, name, _ in news if kind == "notification"
                                  and name.startswith("Anion gap 30 mmol per L, ")), None),
                    f"a notification says the gap ({news})")
    check(True, f"a notification says each result, the gap first ({said!r})")
    words = text_of(named(gap, "What the ratio suggests", pyatspi.ROLE_TEXT))
    check(words == "A pure high-gap acidosis", f"the ratio's words are read ({words!r})")
    check_reading(gap, "Anion gap", "30")
    check_working_window(app, gap, "Anion gap", "Anion gap: 30 mmol/L")
    pyatspi.Registry.generateKeyboardEvent(ESCAPE, None, pyatspi.KEY_SYM)
    pump(0.5)
    hidden = frame(app, "Anion Gap")
    check(hidden is None or not hidden.getState().contains(pyatspi.STATE_SHOWING),
          "Esc hides the Anion Gap window")


def choose_answer(window, item):
    """Opens the asked step's answer list by its action and picks the item by its own."""
    answers = next(node for node in controls(window)
                   if node.getRole() == pyatspi.ROLE_COMBO_BOX and node.name.startswith("Step "))
    act(answers, "ShowMenu")
    items = wait_for(lambda: next((node for node in walk(answers) if node.getRole() in (
        pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE)), None),
                     f"the answer list of {answers.name!r} opens")
    act(named(items, item), "Toggle")


# What a screen reader at its usual punctuation reads aloud as a word.
SIGNS = re.compile(r"[;=/]|:(\s|$)")


def check_practice(app, main_window, news):
    """F3 on the interpretation opens the Practice window on a blood gas; a case drawn by its
    typed number is worked through EditableText and actions alone, each verdict said as a
    notification."""
    abg, interpretation = key_on_interpretation(app, main_window, F3)
    practice = active_frame(app, "Practice", "F3 on the interpretation opens the Practice window, active")
    check_names(practice)
    number = named(practice, "Case number", pyatspi.ROLE_TEXT)
    number.queryEditableText().setTextContents("48213")
    number.queryComponent().grabFocus()
    wait_for(lambda: number.getState().contains(pyatspi.STATE_FOCUSED) or None,
             "the case number takes the focus")
    pyatspi.Registry.generateKeyboardEvent(RETURN, None, pyatspi.KEY_SYM)
    wait_for(lambda: text_of(named(practice, "pH", pyatspi.ROLE_TEXT)) == "7.40" or None,
             "Return in the case number draws case 48213")
    drawn = [text_of(named(practice, name, pyatspi.ROLE_TEXT))
             for name in ("PaO2, mmHg", "PaCO2, mmHg", "HCO3, mmol per L", "pH")]
    check(drawn == ["77", "32", "19", "7.40"], f"case 48213 is 77, 32, 19, 7.40 ({drawn})")
    press = named(practice, "Check", pyatspi.ROLE_PUSH_BUTTON)
    for item, expected, verdict in [
            ("Acidaemia", None, "Not right. Acidaemia needs a pH below 7.35, this pH is 7.40."),
            ("Normal", None, "pH, right, normal."),
            ("Low", None, "PaCO2, right, low."), ("Low", None, "HCO3, right, low."),
            ("Compensated Metabolic Acidosis", None, "Classification, right"),
            ("Below the range", "37", "Compensation, right, expected 36.5"),
            ("Mild Hypoxemia", None, "Oxygenation, right, Mild Hypoxemia. Case 48213 is done, "
                                     "its whole working is in the Working window. This sitting, "
                                     "6 steps")]:
        if expected:
            named(practice, "Expected PaCO2, in mmHg", pyatspi.ROLE_TEXT).queryEditableText() \
                .setTextContents(expected)
        choose_answer(practice, item)
        news.clear()
        act(press, "Press")
        wait_for(lambda: next((name for kind, name, _ in news
                               if kind == "notification" and name.startswith(verdict)), None),
                 f"a notification says {verdict!r} ({news})")
    check(True, "case 48213 worked over AT-SPI, each verdict said as a notification")
    shown = text_of(named(practice, "Interpretation", pyatspi.ROLE_TEXT))
    check(shown == "Compensated Metabolic Acidosis with Mild Hypoxemia",
          f"the case ends with its interpretation ({shown!r})")
    working = wait_for(lambda: frame(app, "Working"), "the Working window opens at the end")
    check(working.getState().contains(pyatspi.STATE_SHOWING),
          "the Working window shows the case's whole working")
    # The lists give their choice as their text; the tally is read-only text with a name.
    kind = named(practice, "What to practise", pyatspi.ROLE_COMBO_BOX)
    check(text_of(kind) == "Blood gas", f"Kind's text is its choice ({text_of(kind)!r})")
    tally = named(practice, "Tally", pyatspi.ROLE_TEXT)
    check(tally is not None and text_of(tally).startswith("This sitting: 6 steps")
          and tally.getState().contains(pyatspi.STATE_FOCUSABLE),
          "the tally is focusable text that reads the sitting")
    signed = [node.name for node in controls(practice) if SIGNS.search(node.name)]
    labels = [node.name for node in walk(practice) if node.getRole() == pyatspi.ROLE_LABEL
              and node.getState().contains(pyatspi.STATE_SHOWING) and node.name.endswith(":")]
    check(not signed and not labels,
          f"no Practice name holds a sign read as a word, no label ends in ':' ({signed}, {labels})")


def main():
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1")
    program = subprocess.Popen([sys.argv[1]], env=environment)
    alerts = []
    focused = []
    news = []
    pyatspi.Registry.registerEventListener(
        lambda event: focused.append(event.source) if event.detail1 else None,
        "object:state-changed:focused")
    # What a screen reader is told, in order: focus, caret and description news.
    pyatspi.Registry.registerEventListener(
        lambda event: news.append(("focus", event.source.name, "")) if event.detail1 else None,
        "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(
        lambda event: news.append(("caret", event.source.name, event.detail1)),
        "object:text-caret-moved")
    pyatspi.Registry.registerEventListener(
        lambda event: news.append(("notification", event.source.name, ""))
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION else None,
        "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(
        lambda event: alerts.append(event.source.name)
        if event.source.getRole() == pyatspi.ROLE_ALERT else None, "window:activate")
    try:
        app = wait_for(application, "tamrel is on the accessibility bus: " + str(
            [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]))
        main_window = wait_for(lambda: frame(app, "Tamrel Respiratory Calculator"),
                               "the main window is on the bus")
        check_names(main_window)
        for select, title in [("Gas Physics", "Gas Physics"), ("Airway", "Airway Mechanics"),
                              ("Blood Gases", "ABGs")]:
            act(named(main_window, select, pyatspi.ROLE_PUSH_BUTTON), "Press")
            window = wait_for(lambda: frame(app, title), f"{title} opens by its button's action")
            check_names(window)
        # The information windows, by the main window's button and the Blood Gases one.
        for opener, select, title in [(main_window, "Documentation", "Documentation"),
                                      (frame(app, "ABGs"), "ABG Notes", "ABG Notes")]:
            act(named(opener, select, pyatspi.ROLE_PUSH_BUTTON), "Press")
            window = wait_for(lambda: frame(app, title), f"{title} opens by its button's action")
            check_names(window)

        gas = frame(app, "Gas Physics")
        # Tab onto the empty Hours field: its focus event comes, with no caret news first.
        act(named(main_window, "Gas Physics", pyatspi.ROLE_PUSH_BUTTON), "Press")
        wait_for(lambda: gas.getState().contains(pyatspi.STATE_ACTIVE) or None,
                 "Gas Physics is active again by its button")
        named(gas, "Hours", pyatspi.ROLE_PUSH_BUTTON).queryComponent().grabFocus()
        pump(0.3)
        news.clear()
        pyatspi.Registry.generateKeyboardEvent(TAB, None, pyatspi.KEY_SYM)
        wait_for(lambda: any(kind == "focus" and name == "Hours" for kind, name, _ in news) or None,
                 f"Tab onto the empty Hours field gives its focus event ({news})")
        about = [kind for kind, name, _ in news if name == "Hours"]
        check(about[:1] == ["focus"],
              f"Tab onto the empty Hours field gives its focus event first ({news})")
        for name, typed in [("TANK DURATION, PSI", "2000"), ("TANK DURATION, Flow", "2")]:
            named(gas, name).queryEditableText().setTextContents(typed)
        tank = named(gas, "TANK DURATION", pyatspi.ROLE_COMBO_BOX)
        act(tank, "ShowMenu")
        # The focus lands on the open item list, as Orca follows it.
        items = wait_for(lambda: next((node for node in focused if node.getRole() in (
            pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE)), None),
                         "the focus lands on the open item list")
        check(items.name == "Cylinder size", f"the open item list is named ({items.name!r})")
        check(items.getIndexInParent() >= 0 and items.parent.name == "TANK DURATION",
              f"the open item list is child {items.getIndexInParent()} of its list "
              f"({items.parent.name!r})")
        act(named(items, "E-Tank"), "Toggle")
        shown = [text_of(node) for node in walk(tank) if node.getRole() == pyatspi.ROLE_TEXT]
        check(shown == ["E-Tank"], f"the item's action chose E-Tank ({shown})")
        calc = named(gas, "Hours", pyatspi.ROLE_PUSH_BUTTON)
        check(calc.description == "Computes how many hours the tank lasts",
              f"the calculation button says what it computes, in one sentence "
              f"({calc.description!r})")
        calc.queryComponent().grabFocus()
        pump(0.3)
        news.clear()
        act(calc, "Press")
        hours = named(gas, "Hours", pyatspi.ROLE_TEXT)
        check(text_of(hours) == "4.7", f"Hours shows 4.7 ({text_of(hours)!r})")
        # Orca speaks a notification as it shows, wherever the focus is.
        wait_for(lambda: ("notification", "Hours, 4.7 hours", "") in news or None,
                 f"a notification says the result ({news})")
        check(calc.getState().contains(pyatspi.STATE_FOCUSED),
              "a notification says the result, Hours, 4.7 hours; the button keeps the focus")
        check(hours.description == "Tank duration, hours.\n4.7 hours. F2: the working",
              f"the result's description is short ({hours.description!r})")
        for name, typed in [("TANK DURATION, PSI", "2000"), ("TANK DURATION, Flow", "2"),
                            ("Hours", "4.7")]:
            check_reading(gas, name, typed)

        # The Input Error window: an alert, announced, and the focus back after Try Again.
        named(gas, "TANK DURATION, Flow").queryEditableText().setTextContents("0")
        calc = named(gas, "Hours", pyatspi.ROLE_PUSH_BUTTON)
        calc.queryComponent().grabFocus()
        pump(0.3)
        act(calc, "Press")
        error = wait_for(lambda: frame(app, "Input Error"), "the Input Error window opens")
        check(error.getRole() == pyatspi.ROLE_ALERT, f"it has the alert role ({error.getRoleName()})")
        wait_for(lambda: "Input Error" in alerts or None,
                 "window:activate of the alert arrives, which Orca speaks")
        check(True, "window:activate of the alert arrives, which Orca speaks")
        act(named(error, "Try Again", pyatspi.ROLE_PUSH_BUTTON), "Press")
        wait_for(lambda: frame(app, "Gas Physics").getState().contains(pyatspi.STATE_ACTIVE) or None,
                 "Gas Physics is active again after Try Again")
        back = [node for node in controls(frame(app, "Gas Physics"))
                if node.getState().contains(pyatspi.STATE_FOCUSED)]
        check([node.name for node in back] == ["Hours"],
              f"the focus is back on the Hours button ({[n.name for n in back]})")

        check_working_window(app, frame(app, "Gas Physics"), "Hours", "Hours: 4.7 hours")

        # The interpretation of a gas, read by boundaries as the numbers are.
        abg = frame(app, "ABGs")
        for name, typed in [("ABG INTERPRETATION, PaO2", "95"), ("PaCO2", "80"), ("HCO3", "30"),
                            ("pH", "7.44")]:
            named(abg, name, pyatspi.ROLE_TEXT).queryEditableText().setTextContents(typed)
        act(named(abg, "Interpretation", pyatspi.ROLE_PUSH_BUTTON), "Press")
        check_reading(abg, "pH", "7.44")
        check_reading(abg, "Interpretation", None)

        # To Main with the Working window open on a result of the window: both go.
        gas = frame(app, "Gas Physics")
        hours = named(gas, "Hours", pyatspi.ROLE_TEXT)
        hours.queryComponent().grabFocus()
        pump(0.3)
        pyatspi.Registry.generateKeyboardEvent(F2, None, pyatspi.KEY_SYM)
        working = wait_for(lambda: frame(app, "Working"), "F2 opens the Working window")
        wait_for(lambda: working.getState().contains(pyatspi.STATE_SHOWING) or None,
                 "the Working window shows")
        act(named(gas, "To Main", pyatspi.ROLE_PUSH_BUTTON), "Press")
        pump(1.0)
        working = frame(app, "Working")
        states = working.getState() if working is not None else None
        active = [window.name for window in app
                  if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE)]
        check(states is None or not (states.contains(pyatspi.STATE_ACTIVE) or
                                     states.contains(pyatspi.STATE_SHOWING)),
              f"after To Main the Working window is neither active nor shown (active: {active})")

        check_working_page(app, main_window, news, focused)
        check_anion_gap(app, main_window, news)
        check_practice(app, main_window, news)

        act(named(main_window, "Exit TamrelCalc", pyatspi.ROLE_PUSH_BUTTON), "Press")
        check(program.wait(timeout=10) == 0, "Exit ends the program with status 0")
    finally:
        if program.poll() is None:
            program.kill()
    print(f"atspi: {len(passes)} passed, {len(failures)} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
