// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What must hold of a visualiser's run after any event, said once for every harness. It needs only
// the visualisers; window_invariants.h says what must hold of the whole window.

#include "sorting/sorts.h"

#include <QString>

#include <vector>

namespace test {

// The bars of a panel's last fill, in bar order, as they reached its canvas: a fill clears the
// panel and then draws every bar black, bar i at x = 7 i.
class FillRecord {
public:
    void note(const DrawCall &call);
    const std::vector<int> &values() const { return m_values; }

private:
    std::vector<int> m_values;
    bool m_filling = false;
};

// What a harness knows of a run beyond the visualiser's own fields.
struct Run {
    Run() = default;
    Run(std::vector<int> filled, int bound);

    std::vector<int> filled; // in bar order
    std::vector<int> sorted; // the same, ascending
    int bound = 0;           // the RandomRange its fill was given
    // Steps since its Init, and how many of them came after the end; -1 where the harness does not
    // count them.
    int steps = -1;
    int finishedSteps = -1;
};

// The first rule the run breaks, or an empty text: the values are a permutation of the filled ones,
// within the bound and the panel; the algorithm's own invariants and counts; an ended run is
// ascending. With readPicture also the bars as drawn on the panel's picture, which costs far more
// than the rest.
QString brokenRule(const TMinsort &sorter, const Run &run, bool readPicture);
QString brokenRule(const TBubblesort &sorter, const Run &run, bool readPicture);
QString brokenRule(const TQuicksort &sorter, const Run &run, bool readPicture);

} // namespace test
