// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/sorting_panel.h"

// Bubble sort, one comparison of neighbours per step: the value being carried right is red, and so
// is the finished part, until the whole row is red.
class TBubblesort : public TSortieralgorithmus {
public:
    // What the last Step did, as it decided: for whoever explains the sort. Init clears it.
    struct StepRecord {
        enum class Kind { None, Comparison, Finished, PassEnd };
        Kind kind = Kind::None;
        // Comparison: the pair's left position and both values before the step.
        std::int32_t scan = 0;
        std::int32_t leftValue = 0;
        std::int32_t rightValue = 0;
        // Comparison: the right value was smaller, and the two were exchanged.
        bool exchanged = false;
        // Pass end: the position that became final (the old Limit), the value that stands there, and
        // whether the sort is finished with it.
        std::int32_t limit = 0;
        std::int32_t limitValue = 0;
        bool finishes = false;
        // The run's size as the step found it, and the count the step left.
        std::int32_t itemCount = 0;
        std::int32_t comparisons = 0;
    };

    std::int32_t Scan = 0;
    std::int32_t Limit = 0;

    // A finished run's Step leaves automatic stepping on.
    static constexpr bool FinishStopsTimer = false;

    void Init();
    void Step();
    // From here on each Step only redraws bar 1.
    bool Finished() const { return Limit == 1; }
    // Before the first Init the pass-end branch takes Limit below 1.
    bool Started() const { return Limit >= 1; }
    const StepRecord &LastStep() const { return m_lastStep; }

private:
    void Swap(std::int32_t a, std::int32_t b);
    void DrawPair(std::int32_t i);

    StepRecord m_lastStep;
};
