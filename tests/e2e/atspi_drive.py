#!/usr/bin/python3
"""Drives the running program through the accessibility bus, as a screen
reader would: finds its controls by the names they are announced by, ticks
boxes with the Toggle action, presses buttons with Press and reads the totals
back from the result boxes' text.
    atspi_drive.py CAPTIONS-FILE
CAPTIONS-FILE holds "control<TAB>announced name" lines."""
import sys
import time

import pyatspi

TIMEOUT = 20


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = probe()
        if found is not None:
            return found
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


def find_application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "flagwright" and app.childCount > 0:
            return app
    return None


def main():
    names = dict(line.rstrip("\n").split("\t", 1) for line in open(sys.argv[1]))
    app = wait_for("the program on the accessibility bus", find_application)
    window = app[0]
    if window.name != names["Form1"]:
        fail(f"the window is announced as {window.name!r}")
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the window has the role {window.getRoleName()!r}, not frame")
    children = [c for c in window if c is not None]

    # The tree as drawn, top to bottom: what a screen reader's review walks.
    # What carries announcements stands beside the controls.
    controls = [c for c in children if c.getRole() != pyatspi.ROLE_NOTIFICATION]
    if len(controls) != 22:
        fail(f"the window holds {len(controls)} controls")
    place = [(e.y, e.x) for e in (c.queryComponent().getExtents(pyatspi.WINDOW_COORDS) for c in controls)]
    if place != sorted(place):
        fail("the controls are not listed as they are drawn: "
             + ", ".join(f"{c.name} at {p}" for c, p in zip(controls, place)))
    for c in children:
        for relation in c.getRelationSet():
            for i in range(relation.getNTargets()):
                if relation.getTarget(i) == window:
                    fail(f"{c.name!r} has a relation {relation.getRelationType()} to the window")
    print("ok: a frame whose 22 controls are listed top to bottom as drawn, none related to it")

    def control(name, role):
        matches = [c for c in children if c.name == names[name] and c.getRole() == role]
        if len(matches) != 1:
            fail(f"{len(matches)} controls announced as {names[name]!r} with role {role}")
        return matches[0]

    def act(name, role, action):
        accessible = control(name, role)
        actions = accessible.queryAction()
        for i in range(actions.nActions):
            if actions.getName(i) == action:
                actions.doAction(i)
                return accessible
        fail(f"{name} offers no {action} action")

    def tick(name):
        box = act(name, pyatspi.ROLE_CHECK_BOX, "Toggle")
        wait_for(f"{name} to be ticked",
                 lambda: True if box.getState().contains(pyatspi.STATE_CHECKED) else None)

    def press(name):
        act(name, pyatspi.ROLE_PUSH_BUTTON, "Press")

    def text(name):
        return control(name, pyatspi.ROLE_TEXT).queryText().getText(0, -1)

    def expect(what, name, want):
        got = wait_for(f"{what} to read {want}", lambda: text(name) if text(name) == want else None)
        print(f"ok: {what} = {got}")

    # Every flag box is announced by its whole caption, elided on screen or not.
    for name in names:
        if name.startswith("Check"):
            control(name, pyatspi.ROLE_CHECK_BOX)
    print(f"ok: all {sum(n.startswith('Check') for n in names)} flag boxes announced by their captions")

    tick("Check2")
    tick("Check3")
    if text("Text1") != "0":
        fail(f"ticking changed Text1 to {text('Text1')!r} before any press")
    press("Command1")
    expect("Text1 after ticking Check2 and Check3", "Text1", "6")
    tick("Check15")
    tick("Check20")
    press("Command2")
    expect("Text2 after ticking Check15 and Check20", "Text2", "33")
    expect("Text1 untouched by Calculate BHVR", "Text1", "6")
    tick("Check10")
    press("Command1")
    expect("Text1 after also ticking Check10", "Text1", "518")


if __name__ == "__main__":
    main()
