#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""A braille display of CELLS cells for brltty's virtual driver (brltty -b vr -d server:SOCKET).

Writes each line that brltty shows on it, as text without its trailing blanks, to OUT, one a line.
Ends when brltty closes the connection.
Usage: virtual_braille.py SOCKET CELLS OUT
"""
import re
import socket
import sys

# brltty sends 'Visual "TEXT"' with each new line of the display: \\, \" and \Xhh escaped.
VISUAL = re.compile(r'^Visual "(.*)"\r?$')


def unescaped(text):
    return re.sub(r'\\(X[0-9A-Fa-f]{2}|.)',
                  lambda m: chr(int(m.group(1)[1:], 16)) if len(m.group(1)) == 3 else m.group(1), text)


def main():
    path, cells, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    display = socket.socket(socket.AF_UNIX)
    display.connect(path)
    display.sendall(b"cells %d\n" % cells)
    received = b""
    with open(out, "w", encoding="utf-8") as shown:
        while True:
            data = display.recv(65536)
            if not data:
                return 0
            received += data
            *lines, received = received.split(b"\n")
            for line in lines:
                visual = VISUAL.match(line.decode("utf-8", errors="replace"))
                if visual:
                    shown.write(unescaped(visual.group(1)).rstrip(" ") + "\n")
                    shown.flush()


if __name__ == "__main__":
    sys.exit(main())
