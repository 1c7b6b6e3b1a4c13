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

// The sort that the user interface calls by that name; none for any other name.
inline std::optional<Visualiser> visualiserNamed(const QString &name)
{
    const auto named = std::find_if(AllVisualisers.begin(), AllVisualisers.end(),
                                    [&name](Visualiser which) { return nameOf(which) == name; });
    return named == AllVisualisers.end() ? std::nullopt : std::optional<Visualiser>(*named);
}

} // namespace test
