// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/quicksort/quicksort.h"

std::unique_ptr<TIntegerQueue> Queue;

namespace {

// Far more than the at most 100 entries a run of 100 values keeps waiting.
constexpr std::int32_t QueueCapacity = 500;
constexpr int MarkerWidth = 2;
constexpr int MarkerTop = 10;

} // namespace

void TQuicksort::Init()
{
    Fill(RandomRange);
    LeftIndex = 1;
    RightIndex = ItemCount;
    Queue = std::make_unique<TIntegerQueue>(QueueCapacity);
    Queue->Enqueue(1);
    Queue->Enqueue(ItemCount);
    NeedRange = true;
    Comparisons = 0;
    m_lastStep = {};
}

void TQuicksort::Step()
{
    const DrawingPanel::Batch batch(*Panel);
    m_lastStep = {};
    advance();
    m_lastStep.rangeLeft = RangeLeft;
    m_lastStep.rangeRight = RangeRight;
    m_lastStep.pivot = PivotValue;
    m_lastStep.leftAfter = LeftIndex;
    m_lastStep.rightAfter = RightIndex;
    m_lastStep.waiting = Queue ? Queue->Count / 2 : 0;
    m_lastStep.comparisons = Comparisons;
}

void TQuicksort::advance()
{
    ++Comparisons;
    // Only a step that runs inside the first Init, while Fill lets pending events through, gets here
    // without a queue.
    if (!Queue) {
        m_lastStep.kind = StepRecord::Kind::NoQueue;
        return;
    }
    if (Finished()) {
        m_lastStep.kind = StepRecord::Kind::Finished;
        stopAutomaticStepping();
        return;
    }

    m_lastStep.kind = StepRecord::Kind::Partition;
    if (NeedRange) {
        m_lastStep.tookRange = true;
        RangeLeft = Queue->Dequeue();
        RangeRight = Queue->Dequeue();
        DrawRangeMarkers(RangeLeft, RangeRight, Qt::green);
        NeedRange = false;
        PivotValue = Values[(RangeLeft + RangeRight) / 2];
        // A bar where the old right index meets the new left one ends black, not red: the old
        // right index's bar is drawn last. The first comparison follows in the same step.
        moveLeftIndexTo(RangeLeft);
        moveRightIndexTo(RangeRight);
    }

    if (LeftIndex <= RightIndex) {
        m_lastStep.left = LeftIndex;
        m_lastStep.right = RightIndex;
        m_lastStep.leftValue = Values[LeftIndex];
        if (Values[LeftIndex] < PivotValue) {
            m_lastStep.comparison = StepRecord::Comparison::LeftMoves;
            moveLeftIndexTo(LeftIndex + 1);
            return;
        }
        m_lastStep.rightValue = Values[RightIndex];
        if (Values[RightIndex] > PivotValue) {
            m_lastStep.comparison = StepRecord::Comparison::RightMoves;
            moveRightIndexTo(RightIndex - 1);
            return;
        }
        m_lastStep.comparison = StepRecord::Comparison::Exchange;
        Swap(LeftIndex, RightIndex);
        moveLeftIndexTo(LeftIndex + 1);
        moveRightIndexTo(RightIndex - 1);
    }

    // Reached with the indexes passed either right after an exchange or, when a scan passed the
    // other in the previous step, as the whole of this one.
    if (LeftIndex > RightIndex) {
        m_lastStep.closed = true;
        m_lastStep.pushedRight = LeftIndex < RangeRight;
        m_lastStep.pushedLeft = RangeLeft < RightIndex;
        if (LeftIndex < RangeRight) {
            Queue->Enqueue(LeftIndex);
            Queue->Enqueue(RangeRight);
        }
        if (RangeLeft < RightIndex) {
            Queue->Enqueue(RangeLeft);
            Queue->Enqueue(RightIndex);
        }
        NeedRange = true;
        DrawRangeMarkers(RangeLeft, RangeRight, Qt::white);
    }
}

// Both positions lie inside the range being partitioned, never at 0. The right index can stop at
// 0, after a range that starts at position 1; DrawBar draws nothing there.
void TQuicksort::Swap(std::int32_t a, std::int32_t b)
{
    exchangeBars(a, b, Qt::red, Qt::blue);
}

// The markers stand in the gaps outside the range's first and last bar. The left one's 2-px line
// also covers the right edge column of the bar before the range, so erasing it takes that column
// off that bar until the bar is drawn again.
void TQuicksort::DrawRangeMarkers(std::int32_t left, std::int32_t right, const QColor &color)
{
    Canvas &canvas = Panel->canvas();
    canvas.setPenWidth(MarkerWidth);
    canvas.setPenColor(color);
    for (const int x : {BarPitch * left - 4, BarPitch * right + 4}) {
        canvas.moveTo(x, Baseline);
        canvas.lineTo(x, MarkerTop);
    }
    canvas.setPenWidth(BarWidth);
}

// Only the one range of a run of a single value leaves the left index past the range's end, where
// no bar of the run stands.
void TQuicksort::moveLeftIndexTo(std::int32_t position)
{
    DrawBar(LeftIndex, Qt::black);
    LeftIndex = position;
    if (LeftIndex <= RangeRight)
        DrawBar(LeftIndex, Qt::red);
}

void TQuicksort::moveRightIndexTo(std::int32_t position)
{
    DrawBar(RightIndex, Qt::black);
    RightIndex = position;
    DrawBar(RightIndex, Qt::blue);
}
