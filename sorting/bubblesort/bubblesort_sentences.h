// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/bubblesort/bubblesort.h"
#include "sorting/narration/words.h"

// What a screen reader says of Bubblesort: each step from its record, each bar and the whole chart
// from the sort's fields and the panel's colours.
class BubblesortSentences {
public:
    StepStory step(const TBubblesort::StepRecord &step, const RunView &run);
    // Bar `position`, shown in `colour`, e.g. "Stelle 3 mit 40, rot, wird nach rechts getragen".
    QString bar(const TBubblesort &sorter, std::int32_t position, const QColor &colour,
                const RunView &run) const;
    // The chart as it stands, in one sentence.
    QString summary(const TBubblesort &sorter, const RunView &run) const;
};
