// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/integer_queue.h"
#include "sorting/sorting_panel.h"

#include <cstdint>
#include <memory>

// The ranges still to be partitioned, as pairs of first and last position; made anew by every
// quicksort Init, absent before the first one.
extern std::unique_ptr<TIntegerQueue> Queue;

// Quicksort one step per call: partitions one range at a time around its middle value, the range
// framed by green markers, the left scan bar red and the right one blue, and takes the ranges
// from Queue in the order they were found.
class TQuicksort : public TSortieralgorithmus {
public:
    // What the last Step did, as it decided: for whoever explains the sort. Init clears it.
    struct StepRecord {
        enum class Kind { None, NoQueue, Finished, Partition };
        // Which case of the comparison applied: the left index moved, the right one moved, both
        // stopped and their values were exchanged, or none (the indexes had already passed).
        enum class Comparison { None, LeftMoves, RightMoves, Exchange };
        Kind kind = Kind::None;
        // The step took the range RangeLeft..RangeRight from the queue.
        bool tookRange = false;
        Comparison comparison = Comparison::None;
        // The indexes as the comparison found them, and the values it read there before any
        // exchange; rightValue only where the left value stopped the left index.
        std::int32_t left = 0;
        std::int32_t right = 0;
        std::int32_t leftValue = 0;
        std::int32_t rightValue = 0;
        // The indexes had passed: the partition was closed, with the right part LeftIndex..RangeRight
        // and the left part RangeLeft..RightIndex pushed where they hold two places or more.
        bool closed = false;
        bool pushedRight = false;
        bool pushedLeft = false;
        // The range being partitioned and its pivot, and where the indexes stand after the step.
        std::int32_t rangeLeft = 0;
        std::int32_t rangeRight = 0;
        std::int32_t pivot = 0;
        std::int32_t leftAfter = 0;
        std::int32_t rightAfter = 0;
        // The ranges waiting in the queue after the step, and the count the step left.
        std::int32_t waiting = 0;
        std::int32_t comparisons = 0;
    };

    std::int32_t LeftIndex = 0;
    std::int32_t RightIndex = 0;
    std::int32_t RangeRight = 0;
    std::int32_t RangeLeft = 0;
    std::int32_t PivotValue = 0;
    bool NeedRange = false;

    // A finished run's Step switches automatic stepping off.
    static constexpr bool FinishStopsTimer = true;

    void Init();
    void Step();
    // From here on each Step only counts and reports the end.
    bool Finished() const { return Queue && NeedRange && Queue->IsEmpty(); }
    bool Started() const { return Queue != nullptr; }
    const StepRecord &LastStep() const { return m_lastStep; }

private:
    void advance();
    void Swap(std::int32_t a, std::int32_t b);
    void DrawRangeMarkers(std::int32_t left, std::int32_t right, const QColor &color);

    void moveLeftIndexTo(std::int32_t position);
    void moveRightIndexTo(std::int32_t position);

    StepRecord m_lastStep;
};
