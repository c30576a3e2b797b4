#!/usr/bin/python3
"""A stand-in for a screen reader on the accessibility bus: it listens to every event the programs
send, as Orca does, and counts them. Used to time the windows with an assistive technology attached.
    robot-lecteur-ecran.py <seconds>     (prints the count of events heard on its end)"""
import sys

import pyatspi
from gi.repository import GLib

entendus = 0


def entend(_evenement):
    global entendus
    entendus += 1


for genre in ("object", "window", "focus", "document"):
    pyatspi.Registry.registerEventListener(entend, genre)
GLib.timeout_add(int(float(sys.argv[1]) * 1000), lambda: pyatspi.Registry.stop() or False)
print("ROBOT PRET", flush=True)
pyatspi.Registry.start()
print(f"ROBOT {entendus} événements", flush=True)
