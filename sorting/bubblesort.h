// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/sorting_panel.h"

// Bubble sort, one comparison of neighbours per step: the value being carried right is red, and so
// is the finished part, until the whole row is red.
class TBubblesort : public TSortieralgorithmus {
public:
    std::int32_t Scan = 0;
    std::int32_t Limit = 0;

    void Init();
    void Step();
    // From here on each Step only redraws bar 1.
    bool Finished() const { return Limit == 1; }

private:
    void Swap(std::int32_t a, std::int32_t b);
    void DrawPair(std::int32_t i);
};
