#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
# Runs Orca's own launcher, /usr/bin/orca, with its arguments, as a screen reader of the test's D-Bus
# session only. The launcher refuses to start while any other process of this user is named orca,
# and its --replace kills them all: the user's own screen reader among them. Here it looks for no
# other Orca and kills none, and its process takes a name of its own, so that the user's launcher
# does not find it either.
import runpy
import sys

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
main = launcher["main"]
own = main.__globals__
set_process_name = own["setProcessName"]
own["setProcessName"] = lambda name: set_process_name("tavoline-orca")
own["otherOrcas"] = lambda: []
sys.argv[0] = "orca"
sys.exit(main())
