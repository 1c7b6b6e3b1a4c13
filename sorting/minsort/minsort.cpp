// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/minsort/minsort.h"

void TMinsort::Init()
{
    Fill(RandomRange);
    Place = 1;
    Scan = 2;
    MinIndex = 1;
    Comparisons = 0;
    m_lastStep = {};
}

void TMinsort::Step()
{
    const DrawingPanel::Batch batch(*Panel);
    m_lastStep = {};
    m_lastStep.itemCount = ItemCount;
    advance();
    m_lastStep.comparisons = Comparisons;
}

void TMinsort::advance()
{
    m_lastStep.place = Place;
    // Before the first Init, or on a finished run of more values than the run now being started
    // (a step that slips in while Init fills), the pass-end branch would walk past the last position.
    if (Place < 1 || Place > MaxItemCount)
        return;
    if (Place == ItemCount) {
        m_lastStep.kind = StepRecord::Kind::Finished;
        stopAutomaticStepping();
        return;
    }
    m_lastStep.minIndex = MinIndex;
    m_lastStep.minValue = Values[MinIndex];
    if (Scan > ItemCount) {
        m_lastStep.kind = StepRecord::Kind::PassEnd;
        m_lastStep.placeValue = Values[Place];
        m_lastStep.taken = Values[MinIndex] < Values[Place];
        if (m_lastStep.taken)
            Swap(Place, MinIndex);
        else
            DrawBar(Place, Qt::blue);
        ++Place;
        Scan = Place + 1;
        MinIndex = Place;
        return;
    }
    ++Comparisons;
    m_lastStep.kind = StepRecord::Kind::Comparison;
    m_lastStep.scan = Scan;
    m_lastStep.scanValue = Values[Scan];
    m_lastStep.taken = Values[Scan] < Values[MinIndex];
    if (m_lastStep.taken) {
        DrawBar(Scan, Qt::red);
        DrawBar(MinIndex, Qt::black);
        MinIndex = Scan;
    } else {
        DrawBar(Scan, Qt::black);
    }
    ++Scan;
    if (Scan <= ItemCount)
        DrawBar(Scan, Qt::green);
}

void TMinsort::Swap(std::int32_t a, std::int32_t b)
{
    exchangeBars(a, b, Qt::blue, Qt::black);
}
