# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Usage: ends_on_sigterm.py WHAT COMMAND...

Starts COMMAND with SIGTERM blocked and already sent, as a parent that blocks it leaves a program:
the signal waits until the program's own handling takes it, and only a program that got that far
ends with status 0; one that failed to start ends otherwise, and one without the handling waits
until the timeout. No poll for readiness, so no moment to miss. Exits non-zero with WHAT, the
reason and the program's output."""
import os
import signal
import subprocess
import sys

WHAT, COMMAND = sys.argv[1], sys.argv[2:]
SECONDS = 60

signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
program = subprocess.Popen(COMMAND, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
os.kill(program.pid, signal.SIGTERM)
try:
    output, _ = program.communicate(timeout=SECONDS)
    reason = None if program.returncode == 0 else f"status {program.returncode} on SIGTERM, not 0"
except subprocess.TimeoutExpired:
    program.kill()
    output, _ = program.communicate()
    reason = f"still running {SECONDS} s after SIGTERM"
if reason:
    sys.exit(f"FAIL: {WHAT}: {reason}: {output.decode(errors='replace')}")
