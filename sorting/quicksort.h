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
    std::int32_t LeftIndex = 0;
    std::int32_t RightIndex = 0;
    std::int32_t RangeRight = 0;
    std::int32_t RangeLeft = 0;
    std::int32_t PivotValue = 0;
    bool NeedRange = false;

    void Init();
    void Step();
    // From here on each Step only counts and reports the end.
    bool Finished() const { return Queue && NeedRange && Queue->IsEmpty(); }

private:
    void Swap(std::int32_t a, std::int32_t b);
    void DrawRangeMarkers(std::int32_t left, std::int32_t right, const QColor &color);

    void moveLeftIndexTo(std::int32_t position);
    void moveRightIndexTo(std::int32_t position);
};
