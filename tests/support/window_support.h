// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// The window's visualisers, reached through the program's own table of the sorts.

#include "app/main_window.h"
#include "modes.h"

#include <optional>

namespace test {

// Whether the window's visualiser of that sort has reached its end, by its own rule.
inline bool finished(Visualiser which)
{
    return withVisualiser(which, [](const auto &sorter) { return sorter.Finished(); });
}

} // namespace test
