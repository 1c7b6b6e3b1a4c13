// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// The window's three visualisers, reached by the tests' own names for the sorts.

#include "app/main_window.h"
#include "modes.h"

namespace test {

inline TMinsort *instanceOf(std::type_identity<TMinsort>)
{
    return Minsort.get();
}
inline TBubblesort *instanceOf(std::type_identity<TBubblesort>)
{
    return Bubblesort.get();
}
inline TQuicksort *instanceOf(std::type_identity<TQuicksort>)
{
    return Quicksort.get();
}

// The window's visualiser of that sort, null before FormCreate.
inline TSortieralgorithmus *sorterOf(Sort sort)
{
    return withSortType(sort, [](auto type) -> TSortieralgorithmus * { return instanceOf(type); });
}

// Runs action with the window's visualiser of that sort, as its own class.
template <typename Action> decltype(auto) withSorter(Sort sort, Action &&action)
{
    return withSortType(sort, [&action](auto type) -> decltype(auto) { return action(*instanceOf(type)); });
}

// Whether the window's visualiser of that sort has reached its end, by its own rule.
inline bool finished(Sort sort)
{
    return withSorter(sort, [](const auto &sorter) { return sorter.Finished(); });
}

} // namespace test
