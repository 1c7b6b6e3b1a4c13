// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/sorting_panel.h"

// Selection sort, one comparison or one exchange into place per step: the scan bar green, the
// smallest value so far red, final positions blue.
class TMinsort : public TSortieralgorithmus {
public:
    // What the last Step did, as it decided: for whoever explains the sort. Init clears it.
    struct StepRecord {
        enum class Kind { None, Finished, Comparison, PassEnd };
        Kind kind = Kind::None;
        // The pass's place; 0 before the first Init.
        std::int32_t place = 0;
        // Comparison: the scan position and its value, against the minimum so far.
        std::int32_t scan = 0;
        std::int32_t scanValue = 0;
        // Comparison: the minimum before the step; pass end: the minimum of the pass.
        std::int32_t minIndex = 0;
        std::int32_t minValue = 0;
        // Pass end: the value that stood at the place before the step.
        std::int32_t placeValue = 0;
        // Comparison: the scan value became the minimum. Pass end: the minimum was exchanged into place.
        bool taken = false;
        // The run's size as the step found it, and the count the step left.
        std::int32_t itemCount = 0;
        std::int32_t comparisons = 0;
    };

    std::int32_t Scan = 0;
    std::int32_t Place = 0;
    std::int32_t MinIndex = 0;

    // A finished run's Step switches automatic stepping off.
    static constexpr bool FinishStopsTimer = true;

    void Init();
    void Step();
    // From here on each Step only reports the end; a run of more values than the setting now holds
    // has ended as well.
    bool Finished() const { return Place >= 1 && Place >= ItemCount; }
    bool Started() const { return Place >= 1; }
    const StepRecord &LastStep() const { return m_lastStep; }

private:
    void advance();
    void Swap(std::int32_t a, std::int32_t b);

    StepRecord m_lastStep;
};
