// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/sorting_panel.h"

// Selection sort, one comparison or one exchange into place per step: the scan bar green, the
// smallest value so far red, final positions blue.
class TMinsort : public TSortieralgorithmus {
public:
    std::int32_t Scan = 0;
    std::int32_t Place = 0;
    std::int32_t MinIndex = 0;

    void Init();
    void Step();
    // From here on each Step only reports the end; a run of more values than the setting now holds
    // has ended as well.
    bool Finished() const { return Place >= 1 && Place >= ItemCount; }

private:
    void Swap(std::int32_t a, std::int32_t b);
};
