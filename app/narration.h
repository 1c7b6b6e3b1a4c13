// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/bubblesort.h"
#include "sorting/minsort.h"
#include "sorting/quicksort.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

// What a screen reader says of the sorts, in German, told from the visualisers' own fields.

// A visualiser as it stood just before a step, with what its step reads besides its own fields.
template <typename Sorter> struct Before {
    Sorter sorter;
    std::int32_t itemCount = 0;
    // Quicksort only: the entries of Queue, front first, and whether there was a queue at all.
    std::vector<std::int32_t> queue;
    bool hasQueue = false;
};
Before<TMinsort> before(const TMinsort &sorter);
Before<TBubblesort> before(const TBubblesort &sorter);
Before<TQuicksort> before(const TQuicksort &sorter);

// What one step did.
//
// `finished` is set on the one step of a run that leaves the sort finished: Minsort's last pass end
// (Place becomes ItemCount), Bubblesort's pass end that sets Limit to 1, Quicksort's step that closes
// its last range with the queue left empty. That step's texts end in "Minsort fertig: 45 Vergleiche."
// and the like. Every later step, which changes nothing (Minsort, Bubblesort) or only counts
// (Quicksort), says "Minsort ist fertig: 45 Vergleiche." in `sentence` with `milestone` empty and
// `finished` false: these steps look alike, and Bubblesort's go on ticking, so only the step that
// finishes can be told apart, and automatic stepping speaks the finish once.
struct StepStory {
    // The whole step, the decision first, e.g. "Stelle 7: 41 ist kleiner als das Minimum 88, neues
    // Minimum.", "Tausch: 12 von Stelle 7 an Stelle 1, 88 an Stelle 7. Stelle 1 ist fertig."
    QString sentence;
    // Set only where the step made a place final, ended a pass, split a range or finished the sort:
    // what automatic stepping speaks of it.
    QString milestone;
    bool finished = false;
};
// `after` is the visualiser once its Step has returned (for Quicksort, with the global Queue).
StepStory narrateStep(const Before<TMinsort> &was, const TMinsort &after);
StepStory narrateStep(const Before<TBubblesort> &was, const TBubblesort &after);
StepStory narrateStep(const Before<TQuicksort> &was, const TQuicksort &after);

// After "Start / Neu" in `mode` with `itemCount` new values, or in a mode that shows nothing.
QString narrateStart(std::int32_t mode, std::int32_t itemCount);

// Bar `position` of a chart, shown in `colour` (as read off the panel), e.g.
// "Stelle 3: 145, grün, wird als Nächstes verglichen".
QString barName(const TMinsort &sorter, std::int32_t position, const QColor &colour);
QString barName(const TBubblesort &sorter, std::int32_t position, const QColor &colour);
QString barName(const TQuicksort &sorter, std::int32_t position, const QColor &colour);

// One line on a chart as it stands: how many values, which places are final, the current
// minimum or range; or that its run has not started.
QString chartSummary(const TMinsort &sorter);
QString chartSummary(const TBubblesort &sorter);
QString chartSummary(const TQuicksort &sorter);

// What the size control says when it held a typed number to its limits, e.g. "5 ist zu klein,
// Feldgröße 10"; empty when `typed` was in range or empty. Text that is no whole number, which the
// control refuses, gives e.g. "abc ist keine Zahl, die Feldgröße bleibt".
QString sizeCorrection(const QString &typed, int minimum, int maximum);
