// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "app/bounded_spin_box.h"
#include "app/visualisers.h"

#include <QColor>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// What a screen reader says of the sorts, in German, told from each step machine's record of its
// last step and from its fields. What else a sentence needs of the run is handed in.

// First and last position.
using Range = std::pair<std::int32_t, std::int32_t>;
// The ranges waiting in a quicksort queue, front first; none without a queue.
std::vector<Range> waitingRanges(const TIntegerQueue *queue);

// What a sentence needs besides the step machine itself.
struct RunView {
    std::int32_t itemCount = 0;
    // Quicksort only.
    std::vector<Range> waiting;
    // The count a finished sort ended with, once it has been told: Quicksort counts on after its end.
    std::optional<std::int32_t> finishedWith;
    // Quicksort only: the place at which the left index's stop was last told, 0 for none.
    std::int32_t leftStopToldAt = 0;
};

// What one step did.
struct StepStory {
    // The whole step, the decision first, e.g. "An Stelle 7 ist 41 kleiner als das Minimum 88,
    // neues Minimum."
    QString sentence;
    // Set where the step made a place final, ended a pass, split a range or finished the sort:
    // what automatic stepping speaks of it, without the algorithm's name, and a shorter form of
    // it where one may be needed, e.g. "Bereich 76 bis 88 geteilt, Stelle 88 fertig." and "Stelle 88
    // fertig.".
    QString milestone;
    QString shortMilestone;
    // On the one step that leaves the sort finished; its milestone then is the finish.
    bool finished = false;
};
StepStory narrateStep(const TMinsort &sorter, const RunView &run);
StepStory narrateStep(const TBubblesort &sorter, const RunView &run);
StepStory narrateStep(const TQuicksort &sorter, const RunView &run);
// Where the left index's stop has been told once the step that `sorter` last made has been told.
std::int32_t leftStopToldAfter(const TQuicksort &sorter, std::int32_t toldAt);

// How long espeak-ng's German voice at its default rate takes to say `text`.
std::chrono::milliseconds speakingTime(const QString &text);

// "Minsort fertig nach 45 Vergleichsschritten."
QString finishText(Visualiser which, std::int32_t comparisons);

// The colour bar `position` is shown in, read half way up its centre column of the panel's picture.
QColor shownColour(const TSortieralgorithmus &sorter, std::int32_t position);

// After "Start / Neu" with `itemCount` new values in a mode that shows `layout`, or nothing (null).
QString narrateStart(const ModeLayout *layout, std::int32_t itemCount);

// Bar `position` of a chart, shown in `colour` (as read off the panel), e.g.
// "Stelle 3 mit 145, grün, wird als Nächstes verglichen".
QString barName(const TMinsort &sorter, std::int32_t position, const QColor &colour, const RunView &run);
QString barName(const TBubblesort &sorter, std::int32_t position, const QColor &colour, const RunView &run);
QString barName(const TQuicksort &sorter, std::int32_t position, const QColor &colour, const RunView &run);

// A chart as it stands, in one sentence: its name, which places are final, its bars in the colours
// the panel shows, what comes next and, for Quicksort, what the split keeps to and every waiting
// range in order; or that its run has not started.
QString chartSummary(const TMinsort &sorter, const RunView &run);
QString chartSummary(const TBubblesort &sorter, const RunView &run);
QString chartSummary(const TQuicksort &sorter, const RunView &run);

// What became of a typed size, e.g. "5 ist zu klein, Feldgröße 10."; empty where the field took
// it as it was.
QString sizeCorrection(const SizeEntry &entry);
