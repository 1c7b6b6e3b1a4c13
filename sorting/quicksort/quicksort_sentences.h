// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/narration/words.h"
#include "sorting/quicksort/quicksort.h"

#include <utility>
#include <vector>

// First and last position.
using Range = std::pair<std::int32_t, std::int32_t>;
// The ranges waiting in a quicksort queue, front first; none without a queue.
std::vector<Range> waitingRanges(const TIntegerQueue *queue);

// What a screen reader says of Quicksort: each step from its record, each bar and the whole chart
// from the sort's fields, the queue and the panel's colours. It remembers where it last told the
// left index's stop, so that a stop is said once.
class QuicksortSentences {
public:
    StepStory step(const TQuicksort::StepRecord &step, const RunView &run);
    // Bar `position`, shown in `colour`, e.g. "Stelle 4 mit 20, blau, rechter Index".
    QString bar(const TQuicksort &sorter, std::int32_t position, const QColor &colour,
                const RunView &run) const;
    // The chart as it stands, in one sentence, with what the split keeps to and every waiting range
    // in order.
    QString summary(const TQuicksort &sorter, const RunView &run) const;

private:
    bool leftStopTold(const TQuicksort::StepRecord &step) const;
    QString comparison(const TQuicksort::StepRecord &step) const;

    // The place at which the left index's stop was last told, 0 for none.
    std::int32_t m_leftStopToldAt = 0;
};
