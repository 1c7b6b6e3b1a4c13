// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/minsort/minsort.h"
#include "sorting/narration/words.h"

// What a screen reader says of Minsort: each step from its record, each bar and the whole chart
// from the sort's fields and the panel's colours.
class MinsortSentences {
public:
    StepStory step(const TMinsort::StepRecord &step, const RunView &run);
    // Bar `position`, shown in `colour`, e.g. "Stelle 3 mit 145, grün, wird als Nächstes verglichen".
    QString bar(const TMinsort &sorter, std::int32_t position, const QColor &colour,
                const RunView &run) const;
    // The chart as it stands, in one sentence.
    QString summary(const TMinsort &sorter, const RunView &run) const;
};
