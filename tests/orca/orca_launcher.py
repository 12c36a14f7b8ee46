# Starts Orca as its own launcher (/usr/bin/orca) does, with two differences the tests need:
# the debug log, which holds every utterance ("SPEECH OUTPUT: ..."), is written line by line
# (the launcher's is block-buffered, so a test would hear nothing until Orca ends), and the
# settings are a private folder's with the given ones on top.
#
#   /usr/bin/python3 orca_launcher.py TRANSCRIPT PREFERENCES_DIR [NAME=VALUE ...]
#
# VALUE is a Python literal (True, False, 5). Orca checks no other instance: each test has its
# own X display and session bus.
import ast
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402 (after the log is set up, as the launcher does)

settings = {}
for pair in sys.argv[3:]:
    name, value = pair.split("=", 1)
    settings[name] = ast.literal_eval(value)
manager = orca.getSettingsManager()
manager.activate(sys.argv[2], settings)
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
