#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Tavoline maintainers
"""How late a listener hears what Orca said, replayed from Orca's debug log.

Orca 43's speech-dispatcher backend queues every utterance: nothing the program sends cuts off what
is being said, so utterances that take longer to say than the time between them pile up. Only a
key press stops speech: Orca logs "Interrupting presentation" and cancels what is being said and
all that waits. Each utterance is heard from max(sent, end of the one before) on.

With --synth, the log of speech-dispatcher's espeak-ng module that the Orca tests keep (FILE.speech
beside TAVOLINE_ORCA_LOG=FILE) gives each utterance as the synthesiser got it, after the server's
punctuation and symbol rules, when it got it, and how long the audio it made lasts. Without it,
each text of Orca's SPEECH OUTPUT lines is synthesised again with espeak-ng's German voice at the
module's rate (the length of the WAV it writes), as Orca sent it, before those rules.

Usage:
  speech_replay.py LOG [--synth FILE] [--each] [--check-seconds N] [--cache FILE]
      the summary: every finish ("Minsort fertig nach ...") with how long after it was sent it
      was heard, the latest utterance and the backlog at the end; --each lists every utterance.
      --check-seconds N exits with 1 when a finish is heard more than N s after it was sent (one
      that a key cut off before its turn: when its turn would have come), or there is none.
  speech_replay.py --presses FILE [--cache FILE]
      how long each press of "Einzelschritt" takes to say, per mode and algorithm: median, 90th
      percentile and longest, Orca's role word "Benachrichtigung" (0.70 s) included. FILE has one
      line per algorithm's part of a press, mode, number of values, algorithm and text separated by
      tabs, as tst_accessibility writes it with TAVOLINE_PRESSES=FILE.
  speech_replay.py LOG --synth FILE --pairs
      each utterance as Orca sent it, as the synthesiser got it, its seconds, and "stopped" where a
      key's cancel or the session's end stopped the synthesis (its seconds are a part), tab-separated.
  speech_replay.py --fit [FILE]
      fits seconds = a + b * characters over the sentences of FILE (one a line; without FILE the
      program's own, built in) and prints a, b and how far each sentence is off.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import wave

# Each utterance: "HH:MM:SS.micro - SPEECH OUTPUT: 'TEXT'", maybe followed by the voice, {...}, or a
# list of voices, [{...}]. script(1) ends the lines with \r\n.
SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(\[?\{.*\}\]?)?\s*$")
INTERRUPTED = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - DEFAULT: Interrupting presentation")
# What the espeak-ng module was handed, " Tue Jan  5 00:19:44 2027 [41831]: Espeak-ng: Requested
# data: |<speak>TEXT</speak>| 0 113", TEXT maybe over several lines, then the audio it made.
HANDED = re.compile(r"^ ?\w+ \w+ +\d+ (\d\d):(\d\d):(\d\d) \d+ \[(\d+)\]: Espeak-ng: Requested data: \|(.*)$")
HANDED_END = re.compile(r"^(.*)\| -?\d+ -?\d+$", re.S)
AUDIO = re.compile(r"\]: Espeak-ng: pushing (\d+) samples$")
# The module made all the audio of a text; one that a key's cancel or the end of the session
# stopped has only a part of it counted.
FINISHED = re.compile(r"\]: Espeak-ng: Leaving module_speak\(\) normally\.$")
# espeak-ng's rate; the module's own rate, EspeakNormalRate of speech-dispatcher's espeak-ng.conf.
SAMPLES_PER_SECOND = 22050
MODULE_RATE = 170
# A run's end, "Minsort fertig nach 4950 Vergleichsschritten.", not a milestone ("Stellen 1 bis 37
# fertig.") nor a bar.
FINISH = re.compile(r"\w+ fertig nach \d+ Vergleichsschritt")
# What Orca says before a notification in German, measured with espeak-ng in front of a sentence.
ROLE_WORD_SECONDS = 0.70
MODES = {"1": "Minsort", "2": "Bubblesort", "3": "Quicksort", "5": "Minsort und Bubblesort",
         "6": "Minsort und Quicksort", "7": "Bubblesort und Quicksort"}

# The program's sentences at 100 values, and shorter ones, for --fit.
SENTENCES = """\
Stelle 2: 259 ist nicht kleiner als das Minimum 132.
Stelle 3: 67 ist kleiner als das Minimum 132, neues Minimum.
Bubblesort: 100 neue Werte.
Stelle 1 und 2: 123 ist nicht größer als 140, kein Tausch.
Quicksort: 100 neue Werte.
Bereich 1 bis 100, Pivot 142 von Stelle 50; links 173, rechts 275. Rechts Stelle 100: 275 ist größer als das Pivot 142, weiter.
Kein Sortierverfahren gewählt.
Vergleich: Minsort und Bubblesort, je 100 neue Werte.
Minsort: Stelle 2: 82 ist kleiner als das Minimum 133, neues Minimum. Bubblesort: Stelle 1 und 2: 66 ist nicht größer als 95, kein Tausch.
Links schnell, 10 Millisekunden; rechts langsam, 300 Millisekunden.
5 ist zu klein, Feldgröße 10. Vergleich: Minsort und Bubblesort, je 10 neue Werte.
200 ist zu groß, Feldgröße 100
Automatisch an: alle 10 Millisekunden ein Schritt.
Automatisch an: alle 300 Millisekunden ein Schritt.
Automatisch aus.
Minsort fertig: 45 Vergleiche. Bubblesort fertig: 54 Vergleiche. Automatisch aus.
Bubblesort fertig: 54 Vergleiche.
Minsort fertig: 4950 Vergleichsschritte.
Bubblesort fertig: 4949 Vergleichsschritte.
Quicksort fertig: 642 Vergleichsschritte. Automatisch aus.
Minsort fertig: 4950 Vergleichsschritte. Bubblesort fertig: 5049 Vergleichsschritte. Automatisch aus.
Minsort fertig: 4950 Vergleichsschritte. Quicksort fertig: 617 Vergleichsschritte. Automatisch aus.
Bubblesort fertig: 4901 Vergleichsschritte. Quicksort fertig: 583 Vergleichsschritte.
Minsort: Stelle 37 fertig.
Minsort: Stelle 100 fertig.
Bubblesort: 87 steht an Stelle 100.
Bubblesort: Stelle 63 fertig.
Quicksort: geteilt, 12 Bereiche warten.
Quicksort: Bereich 1 bis 100 geteilt, Stellen 45 bis 47 fertig, 12 Bereiche warten.
Quicksort: Bereich 51 bis 54 geteilt, Stelle 52 fertig, 1 Bereich wartet.
Minsort: Stelle 37 fertig. Bubblesort: 312 steht an Stelle 57.
Minsort: Stelle 37 fertig. Quicksort: Bereich 1 bis 100 geteilt, Stellen 45 bis 47 fertig, 12 Bereiche warten.
Tausch: 13 von Stelle 37 an Stelle 52, 88 an Stelle 37. Stelle 37 ist fertig.
Kein Tausch: 13 an Stelle 37 ist das Minimum. Stelle 37 ist fertig.
Durchgang fertig: 349 steht endgültig an Stelle 100.
Links Stelle 14: 55 ist kleiner als das Pivot 142, weiter.
Beide Indizes halten an. Tausch: 275 von Stelle 12 und 88 von Stelle 91.
Geteilt: Stelle 4 ist fertig, neu: Bereiche 4 bis 5 und 1 bis 3, 2 Bereiche warten.
Minsort: 100 Werte, Stellen 1 bis 37 fertig, Minimum bisher 30 an Stelle 44.
Stelle 1: 33, rot, fertig, an endgültiger Stelle
Minsort ist noch nicht gestartet.
"""


class Durations:
    """Seconds espeak-ng's German voice takes for a text, each text synthesised once."""

    def __init__(self, cache_file=None):
        self.cache_file = cache_file
        self.known = {}
        if cache_file and os.path.exists(cache_file):
            with open(cache_file, encoding="utf-8") as f:
                self.known = json.load(f)
        self.changed = False

    def __call__(self, text):
        if text not in self.known:
            with tempfile.NamedTemporaryFile(suffix=".wav") as wav:
                # "--" keeps a text that starts with "-" from being read as an option.
                subprocess.run(["espeak-ng", "-v", "de", "-s", str(MODULE_RATE), "-w", wav.name, "--", text], check=True,
                               stdout=subprocess.DEVNULL)
                with wave.open(wav.name) as w:
                    self.known[text] = w.getnframes() / w.getframerate()
            self.changed = True
        return self.known[text]

    def save(self):
        if self.cache_file and self.changed:
            with open(self.cache_file, "w", encoding="utf-8") as f:
                json.dump(self.known, f, ensure_ascii=False, indent=0)


def seconds_of(hours, minutes, seconds):
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def read_log(path):
    """The log's events in order: ("say", time, text) and ("stop", time, None)."""
    events = []
    day = 0.0
    last = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\r\n")
            said = SPOKEN.match(line)
            stopped = None if said else INTERRUPTED.match(line)
            match = said or stopped
            if not match:
                continue
            t = seconds_of(*match.groups()[:3]) + day
            if last is not None and t < last - 12 * 3600:  # past midnight
                day += 24 * 3600
                t += 24 * 3600
            last = t
            events.append(("say", t, said.group(4)) if said else ("stop", t, None))
    return events


def unmarked(ssml):
    """The text espeak-ng reads of Orca's SSML: without its marks, its runs of spaces made one."""
    text = re.sub(r"<[^>]*>", "", ssml)
    for entity, char in (("&lt;", "<"), ("&gt;", ">"), ("&quot;", '"'), ("&apos;", "'"), ("&amp;", "&")):
        text = text.replace(entity, char)
    return " ".join(text.split())


def read_synth_log(path):
    """What the module was handed, in order: [time, text, seconds of the audio it made, whether a
    cancel stopped it]."""
    handed = []
    day = 0.0
    last = None
    pending = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if pending is not None:
                pending[1] += "\n" + line
            else:
                begun = HANDED.match(line)
                if not begun:
                    audio = AUDIO.search(line)
                    if audio and handed:
                        handed[-1][2] += int(audio.group(1)) / SAMPLES_PER_SECOND
                    elif FINISHED.search(line) and handed:
                        handed[-1][3] = False
                    continue
                hours, minutes, seconds, micro, text = begun.groups()
                t = seconds_of(hours, minutes, seconds) + int(micro) / 1e6 + day
                if last is not None and t < last - 12 * 3600:  # past midnight
                    day += 24 * 3600
                    t += 24 * 3600
                # The module takes the seconds and the microseconds apart: just after a full second
                # the seconds may still be the one before.
                if last is not None and last - 1 < t < last:
                    t += 1
                last = t
                pending = [t, text]
            ended = HANDED_END.match(pending[1])
            if ended:
                handed.append([pending[0], unmarked(ended.group(1)), 0.0, True])
                pending = None
    return handed


def with_synth(events, handed):
    """The log's key presses among the utterances as the module got them; each utterance's duration."""
    stops = [e for e in events if e[0] == "stop"]
    merged = sorted(stops + [("say", t, text) for t, text, _, _ in handed], key=lambda e: e[1])
    seconds = {}
    for _, text, length, stopped in sorted(handed, key=lambda h: h[3]):
        seconds.setdefault(text, length)
    return merged, seconds.__getitem__


def letters(text):
    return "".join(c for c in text.lower() if c.isalnum())


def contains_in_order(whole, part):
    rest = iter(whole)
    return all(c in rest for c in part)


def pairs(events, handed, out=sys.stdout):
    """Orca's SPEECH OUTPUT lines side by side with what the module got. The server only adds words
    for symbols, so each text the module got holds the letters of the one Orca sent, in order; what a
    key cancelled before the module got it is left out."""
    said = [text for kind, _, text in events if kind == "say"]
    i = 0
    for _, text, length, stopped in handed:
        while i < len(said) and not contains_in_order(letters(text), letters(said[i])):
            i += 1
        if i == len(said):
            print("no utterance of Orca's for what the module got: '%s'" % text, file=sys.stderr)
            return 1
        print("%s\t%s\t%.3f\t%s" % (said[i], text, length, "stopped" if stopped else ""), file=out)
        i += 1
    return 0


def replay(events, duration):
    """Each utterance with when it was sent, when heard from and to, and whether a key cut it off:
    "cut" (begun, not ended) or "dropped" (never begun)."""
    heard = []
    free = None  # when what was queued so far is said
    for kind, t, text in events:
        if kind == "stop":
            for u in heard:
                if u["end"] > t and u["fate"] == "heard":
                    u["fate"] = "cut" if u["start"] < t else "dropped"
                    u["stopped"] = t
            free = t
            continue
        start = t if free is None else max(t, free)
        length = duration(text)
        heard.append({"sent": t, "start": start, "end": start + length, "length": length, "text": text,
                      "fate": "heard"})
        free = start + length
    return heard


def clock(t):
    t %= 24 * 3600
    return "%02d:%02d:%06.3f" % (t // 3600, t % 3600 // 60, t % 60)


def report(heard, each, out=sys.stdout):
    """Prints the summary; returns how long after it was sent each finish was heard, or its turn came."""
    if not heard:
        print("no SPEECH OUTPUT lines", file=out)
        return []
    if each:
        print("sent          late s  length s  fate     text", file=out)
        for u in heard:
            print("%s %7.2f %8.2f  %-7s  %s" % (clock(u["sent"]), u["start"] - u["sent"], u["length"], u["fate"],
                                               u["text"]), file=out)
    last = heard[-1]
    said_out = [u for u in heard if u["fate"] == "heard"]
    latest = max(heard, key=lambda u: u["start"] - u["sent"])
    end_of_log = last["sent"]
    backlog = max(0.0, max(u["end"] for u in said_out) - end_of_log) if said_out else 0.0
    print("utterances: %d, of which cut off by a key: %d begun, %d never begun" % (
        len(heard), sum(u["fate"] == "cut" for u in heard), sum(u["fate"] == "dropped" for u in heard)), file=out)
    print("latest: %.2f s after it was sent: '%s'" % (latest["start"] - latest["sent"], latest["text"]), file=out)
    print("backlog when the last utterance was sent (%s): %.2f s of speech to come, that one included" % (
        clock(end_of_log), backlog), file=out)
    delays = []
    for u in heard:
        if not FINISH.search(u["text"]):
            continue
        # A key after the finish is the test's or the listener's own: the finish counts with its turn.
        delays.append(u["start"] - u["sent"])
        if u["fate"] == "dropped":
            print("finish sent %s, never heard: a key at %s cut it off, %.2f s after it was sent and %.2f s"
                  " before its turn, which would have come %.2f s after it was sent, its end %.2f s after: '%s'" % (
                      clock(u["sent"]), clock(u["stopped"]), u["stopped"] - u["sent"], u["start"] - u["stopped"],
                      u["start"] - u["sent"], u["end"] - u["sent"], u["text"]), file=out)
        else:
            print("finish sent %s, heard %.2f s later, said to its end %.2f s after it was sent%s: '%s'" % (
                clock(u["sent"]), u["start"] - u["sent"], u["end"] - u["sent"],
                " (but a key cut it off)" if u["fate"] == "cut" else "", u["text"]), file=out)
    if not delays:
        print("no finish (a text matching '%s')" % FINISH.pattern, file=out)
    return delays


def presses(path, duration):
    """Prints, per mode and algorithm, how long the parts of the presses in PATH take to say."""
    parts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            mode, count, algorithm, text = line.rstrip("\n").split("\t", 3)
            parts.setdefault((mode, int(count), algorithm), []).append(text)
    # espeak-ng takes some 10 ms a sentence: the texts not yet known are synthesised side by side.
    unknown = sorted({t for texts in parts.values() for t in texts} - set(duration.known))
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        list(pool.map(duration, unknown))
    print("mode                      values  algorithm   presses  median s  90th pct s  longest s  longest text")
    for (mode, count, algorithm), texts in sorted(parts.items()):
        seconds = sorted(ROLE_WORD_SECONDS + duration(t) for t in texts)
        longest = max(texts, key=duration)
        print("%-25s %6d  %-11s %7d  %8.2f  %10.2f  %9.2f  %s" % (
            "%s %s" % (mode, MODES.get(mode, "")), count, algorithm, len(texts), statistics.median(seconds),
            seconds[math.ceil(0.9 * len(seconds)) - 1], seconds[-1], longest))


def least_squares(rows, ys):
    """The coefficients minimising the squared error of rows · c against ys (normal equations)."""
    k = len(rows[0])
    m = [[sum(r[i] * r[j] for r in rows) for j in range(k)] + [sum(r[i] * y for r, y in zip(rows, ys))]
         for i in range(k)]
    for i in range(k):
        pivot = max(range(i, k), key=lambda j: abs(m[j][i]))
        m[i], m[pivot] = m[pivot], m[i]
        for j in range(k):
            if j != i:
                f = m[j][i] / m[i][i]
                m[j] = [x - f * y for x, y in zip(m[j], m[i])]
    return [m[i][k] / m[i][i] for i in range(k)]


def fit(sentences, duration):
    """Least squares of seconds over characters, and over characters and digits; prints both lines and
    each sentence's error against the first."""
    ys = [duration(s) for s in sentences]
    mean = sum(ys) / len(ys)

    def quality(rows, c):
        errors = [y - sum(a * b for a, b in zip(r, c)) for r, y in zip(rows, ys)]
        r2 = 1 - sum(e * e for e in errors) / sum((y - mean) ** 2 for y in ys)
        rms = (sum(e * e for e in errors) / len(ys)) ** 0.5
        worst = max(range(len(ys)), key=lambda i: abs(errors[i]))
        return errors, "R^2 = %.3f, rms error %.3f s, largest error %+.3f s (%.0f %% of %.2f s: '%s')" % (
            r2, rms, errors[worst], 100 * abs(errors[worst]) / ys[worst], ys[worst], sentences[worst])

    by_length = [[1, len(s)] for s in sentences]
    a, b = least_squares(by_length, ys)
    errors, how_good = quality(by_length, (a, b))
    print("chars  seconds  fitted  error  sentence")
    for s, y, e in zip(sentences, ys, errors):
        print("%5d  %7.3f  %6.3f  %+5.2f  %s" % (len(s), y, y - e, e, s))
    print("%d sentences of %d to %d characters" % (len(ys), min(map(len, sentences)), max(map(len, sentences))))
    print("seconds = %.3f + %.4f * characters; %s" % (a, b, how_good))
    # Numbers are read out as words: "259" takes longer than three letters.
    by_digits = [[1, len(s), sum(c.isdigit() for c in s)] for s in sentences]
    c = least_squares(by_digits, ys)
    print("seconds = %.3f + %.4f * characters + %.4f * digits; %s" % (c[0], c[1], c[2], quality(by_digits, c)[1]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("log", nargs="?", help="Orca's debug log")
    parser.add_argument("--synth", metavar="FILE", help="the espeak-ng module's log: texts, times and durations")
    parser.add_argument("--pairs", action="store_true", help="each utterance as sent and as synthesised")
    parser.add_argument("--each", action="store_true", help="list every utterance")
    parser.add_argument("--check-seconds", type=float, metavar="N",
                        help="exit with 1 when a finish is heard more than N s after it was sent, or there is none")
    parser.add_argument("--cache", metavar="FILE", help="keep the durations in FILE (JSON) between runs")
    parser.add_argument("--presses", metavar="FILE",
                        help="how long each press's parts in FILE (mode, algorithm, text; tab-separated) take to say")
    parser.add_argument("--fit", nargs="?", const="", metavar="FILE",
                        help="fit seconds = a + b * characters over the sentences of FILE, or the built-in ones")
    args = parser.parse_args()
    duration = Durations(args.cache)
    try:
        if args.presses:
            presses(args.presses, duration)
            return 0
        if args.fit is not None:
            text = SENTENCES
            if args.fit:
                with open(args.fit, encoding="utf-8") as f:
                    text = f.read()
            fit([s for s in text.splitlines() if s.strip()], duration)
            return 0
        if not args.log:
            parser.error("no log given")
        events = read_log(args.log)
        if args.synth:
            handed = read_synth_log(args.synth)
            if args.pairs:
                return pairs(events, handed)
            events, synthesised = with_synth(events, handed)
        delays = report(replay(events, synthesised if args.synth else duration), args.each)
        if args.check_seconds is not None:
            late = [d for d in delays if d > args.check_seconds]
            if late or not delays:
                print("FAIL: %s" % ("no finish" if not delays else "%d finish(es) heard later than %g s"
                                    % (len(late), args.check_seconds)), file=sys.stderr)
                return 1
        return 0
    finally:
        duration.save()


if __name__ == "__main__":
    sys.exit(main())
