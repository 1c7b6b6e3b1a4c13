#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Runs Orca's own launcher, /usr/bin/orca, with its arguments, as a screen reader of the test's D-Bus
# session only. The launcher refuses to start while any other process of this user is named orca,
# and its --replace and --setup kill them all: the user's own screen reader among them. All three
# ask otherOrcas(), so here it looks for no other Orca and kills none, and its process takes a name
# of its own, so that the user's launcher does not find it either. Nothing else in Orca 43 looks
# for other processes but those of its own accessibility bus; which bus, X server and folders it
# uses is up to the environment the caller gives it.
import runpy
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
main = launcher["main"]
own = main.__globals__
# Bounds made for a desktop, too short for a test machine whose cores are all busy: Orca kills
# itself when its start takes 10 s, which is 256 calls to the registry for its key listener, and it
# drops an event as from a dead object when the program does not answer within libatspi's 800 ms.
# The test's own waits bound each of these and say what they waited for.
own["settings"].timeoutTime = 0
Atspi.set_timeout(10000, 15000)
set_process_name = own["setProcessName"]
own["setProcessName"] = lambda name: set_process_name("tavoline-orca")
own["otherOrcas"] = lambda: []
sys.argv[0] = "orca"
sys.exit(main())
