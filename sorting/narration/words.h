// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/sort_list.h"
#include "sorting/sorting_panel.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// What every sort's sentences are made of, in German: what they need of the run besides the sort
// itself, what a step came to, and the words and phrases the sorts share.

// What a sentence needs of the run besides the sort.
struct RunView {
    std::int32_t itemCount = 0;
    // The count a finished sort ended with, once it has been told: Quicksort counts on after its end.
    std::optional<std::int32_t> finishedWith;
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

// Stale steps and steps before the first Init can stand on positions that hold no value.
bool holdsValue(std::int32_t position);

// "1 Wert", "45 Werte".
QString counted(std::int32_t count, const QString &one, const QString &many);
// "Stelle 3", "Stellen 4 und 5", "Stellen 1 bis 4".
QString places(std::int32_t first, std::int32_t last);
// "Stellen 1 bis 4 fertig", or that none is.
QString finalPlaces(std::int32_t first, std::int32_t last);
// "Minsort fertig nach 45 Vergleichsschritten."
QString finishText(Visualiser which, std::int32_t comparisons);

// The step of a sort that has not started.
StepStory notStarted(Visualiser which);
// The step of a finished sort, told with the count it finished with.
StepStory finishedBefore(Visualiser which, std::int32_t comparisons, const RunView &run);
// The step that left the sort finished says so first, and automatic stepping says only that.
void addFinish(StepStory &story, Visualiser which, std::int32_t comparisons);

// The colour bar `position` is shown in, read half way up its centre column of the panel's picture.
QColor shownColour(const TSortieralgorithmus &sorter, std::int32_t position);
bool isColour(const QColor &colour, Qt::GlobalColor known);
// A bar as the panel shows it, its colour word left out where it is plain black: "Stelle 7 mit
// 41, rot".
QString shownBar(const TSortieralgorithmus &sorter, std::int32_t position);
// A bar's name in a chart, shown in `colour`, with what it stands for, if anything.
QString barText(const TSortieralgorithmus &sorter, std::int32_t position, const QColor &colour,
                const QString &meaning);
// What a final place stands for.
QString finalPlace();

// The start of a chart's summary, "Minsort, 10 Werte".
QString summaryStart(Visualiser which, const RunView &run);
QString sortedSummary(Visualiser which, std::int32_t comparisons, const RunView &run);
QString notStartedSummary(Visualiser which);
