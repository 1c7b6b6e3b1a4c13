#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""Whether a speech-dispatcher set up as the Orca tests set it up survives cancels.

Starts speech-dispatcher on a socket of its own in a folder of its own (its own HOME and runtime
folder), with Debian's settings, the espeak-ng module and the given audio output, and talks to it as
Orca 43 does: SSML with a mark before each word, priority "message", then a cancel after a random
0 to 120 ms, the next text right after it, as a key press does. Exits with 1, printing the server's
last log lines, when the server ended, or when it no longer says a last text to its end (its
threads' backtraces are then kept in threads.txt), or when it does not end on SIGTERM; the folder,
with a core file if the limit allowed one, is kept then.

Usage: speech_cancels.py [--audio alsa|libao] [--rounds N] [--clients N]
  --audio alsa: ALSA's null device; libao (the tests' own): libao's null driver.
  --clients N: that many servers at once, each with its own client (a busier machine).
"""
import argparse
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, "/usr/lib/python3/dist-packages")
import speechd  # noqa: E402  (Debian's python3-speechd, beside Orca)

TEXTS = [
    "Einzelschritt Druckknopf.",
    "Benachrichtigung.",
    "An Stelle 2 ist 17 nicht kleiner als 5, neues Minimum.",
    "Sortierverfahren Bearbeitbares Auswahlfeld.",
    "Start / Neu Druckknopf.",
    "Vergleich von Minsort und Bubblesort, je 100 neue Werte. Minsort fertig nach 4950 "
    "Vergleichsschritten. Bubblesort fertig nach 4950 Vergleichsschritten. Automatisch aus.",
]


def marked(text):
    """The text as Orca sends it: SSML, a mark "start:end" before each word."""
    out, pos = "<speak>", 0
    for word in text.split(" "):
        out += '<mark name="%u:%u"/>%s ' % (pos, pos + len(word), word)
        pos += len(word) + 1
    return out.rstrip() + "</speak>"


def start_server(folder, audio):
    os.makedirs(os.path.join(folder, "log"))
    os.makedirs(os.path.join(folder, "run"), mode=0o700)
    conf = os.path.join(folder, "conf")
    shutil.copytree("/etc/speech-dispatcher", conf)
    with open(os.path.join(conf, "speechd.conf"), "a") as out:
        out.write('LogDir "%s/log"\n' % folder)
        out.write('AudioOutputMethod "%s"\nAudioALSADevice "null"\n' % audio)
        out.write('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        out.write("DefaultModule espeak-ng\n")
    with open(os.path.join(folder, ".libao"), "w") as out:
        out.write("default_driver=null\n")
    env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    socket = os.path.join(folder, "socket")
    server = subprocess.Popen(
        ["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-c", "unix_socket", "-S", socket],
        cwd=folder, env=env, stdin=subprocess.DEVNULL,
        stdout=open(os.path.join(folder, "server.log"), "w"), stderr=subprocess.STDOUT,
        preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2))
    deadline = time.monotonic() + 20
    while not os.path.exists(socket):
        if server.poll() is not None or time.monotonic() > deadline:
            sys.exit("speech-dispatcher did not open its socket: see %s/server.log" % folder)
        time.sleep(0.05)
    return server, socket


def hammer(socket, rounds, progress):
    """Returns whether the server still says a last text to its end after ROUNDS rounds."""
    client = speechd.SSIPClient("Orca", component="default", address="unix_socket:" + socket,
                                autospawn=False)
    client.set_priority(speechd.Priority.MESSAGE)
    client.set_data_mode(speechd.DataMode.SSML)
    client.set_language("de")
    for progress[0] in range(rounds):
        for _ in range(random.randint(1, 3)):
            client.speak(marked(random.choice(TEXTS)))
        time.sleep(random.uniform(0, 0.12))
        client.cancel()
    ended = threading.Event()
    client.speak(marked("Ende."), callback=lambda kind, **_: ended.set(),
                 event_types=[speechd.CallbackType.END])
    if not ended.wait(20):
        return False
    client.close()
    return True


def keep_threads(folder, pid):
    with open(os.path.join(folder, "threads.txt"), "w") as threads:
        subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt"],
                       stdout=threads, stderr=subprocess.STDOUT)


def one_server(folder, audio, rounds):
    """The child's work: 0 if the server came through, else 1, having said what happened."""
    server, socket = start_server(folder, audio)
    progress = [0]
    finished = threading.Event()

    # The client may wait for ever for the answer of a server that died: this ends the child then.
    def watch():
        server.wait()
        if finished.is_set():
            return
        print("%s: speech-dispatcher ended (status %d) after %d of %d rounds; kept in %s"
              % (audio, server.returncode, progress[0], rounds, folder))
        with open(os.path.join(folder, "server.log")) as log:
            sys.stdout.write("".join(log.readlines()[-5:]))
        sys.stdout.flush()
        os._exit(1)

    threading.Thread(target=watch, daemon=True).start()
    try:
        speaks = hammer(socket, rounds, progress)
    except (speechd.SSIPCommunicationError, OSError):
        time.sleep(30)  # the watcher reports the end
        speaks = False
    finished.set()
    if not speaks:
        print("%s: speech-dispatcher (pid %d) no longer speaks after %d rounds; kept in %s"
              % (audio, server.pid, rounds, folder))
        keep_threads(folder, server.pid)
        server.kill()
        server.wait()
        sys.stdout.flush()
        os._exit(1)
    server.terminate()
    try:
        server.wait(20)
    except subprocess.TimeoutExpired:
        print("%s: speech-dispatcher (pid %d) does not end on SIGTERM; kept in %s"
              % (audio, server.pid, folder))
        keep_threads(folder, server.pid)
        server.kill()
        sys.stdout.flush()
        os._exit(1)
    shutil.rmtree(folder)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--audio", choices=["alsa", "libao"], default="libao")
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--clients", type=int, default=1)
    args = parser.parse_args()
    children = []
    for _ in range(args.clients):
        folder = tempfile.mkdtemp(prefix="speech_cancels-")
        pid = os.fork()
        if pid == 0:
            one_server(folder, args.audio, args.rounds)
        children.append(pid)
    ended = sum(1 for pid in children if os.waitpid(pid, 0)[1] != 0)
    print("%s: %d of %d servers ended or fell silent, %d rounds each"
          % (args.audio, ended, args.clients, args.rounds))
    return 1 if ended else 0


if __name__ == "__main__":
    sys.exit(main())
