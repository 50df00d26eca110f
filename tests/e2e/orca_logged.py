#!/usr/bin/python3
"""Runs the screen reader Orca with its debug log written a line at a time.

Usage: orca_logged.py LOG PREFS_DIR

Orca's own --debug-file is buffered, so the file lags behind what it says; this runs the same
main with the file opened line-buffered. It leaves out the check for other copies of Orca on
the machine (each test runs on its own display and buses) and does not name its process
"orca", so it never stops another one either. Braille and key echo are off: the log then holds
what the program makes Orca say.
"""
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (the debug file must be set before Orca loads)

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {"enableBraille": False, "enableKeyEcho": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
