// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/bubblesort/bubblesort.h"

void TBubblesort::Init()
{
    Fill(RandomRange);
    Limit = ItemCount;
    Scan = 1;
    Comparisons = 0;
    m_lastStep = {};
}

// The end of a pass counts as a step too, so Comparisons ends at N(N+1)/2 - 1. The finished state
// keeps redrawing bar 1 and leaves the timer alone.
void TBubblesort::Step()
{
    const DrawingPanel::Batch batch(*Panel);
    m_lastStep = {};

    if (Scan < Limit) {
        m_lastStep = {StepRecord::Kind::Comparison,    Scan, Values[Scan], Values[Scan + 1],
                      Values[Scan + 1] < Values[Scan], 0};
        if (m_lastStep.exchanged)
            Swap(Scan, Scan + 1);
        DrawPair(Scan);
        ++Scan;
        ++Comparisons;
    } else if (Finished()) {
        m_lastStep.kind = StepRecord::Kind::Finished;
        DrawBar(1, Qt::red);
    } else {
        m_lastStep.kind = StepRecord::Kind::PassEnd;
        m_lastStep.limit = Limit;
        // Before the first Init the limit falls below the first position.
        if (Limit >= 1 && Limit <= MaxItemCount)
            m_lastStep.limitValue = Values[Limit];
        --Limit;
        Scan = 1;
        ++Comparisons;
        m_lastStep.finishes = Finished();
    }
    m_lastStep.itemCount = ItemCount;
    m_lastStep.comparisons = Comparisons;
}

void TBubblesort::Swap(std::int32_t a, std::int32_t b)
{
    exchangeBars(a, b, Qt::black, Qt::red);
}

void TBubblesort::DrawPair(std::int32_t i)
{
    DrawBar(i, Qt::black);
    DrawBar(i + 1, Qt::red);
}
