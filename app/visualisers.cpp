// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/visualisers.h"

// Holds the selected mode and the three sort objects, and translates between them, their names,
// their panels and the layout of each mode. A mode number goes through layoutOf to a table entry
// that refers to sorts only by Visualiser value, which visualiserOf then turns into the object.
// The pointers start out null, so lookups can find nothing until the objects exist.
std::int32_t Mode = 0;
std::unique_ptr<TMinsort> Minsort;
std::unique_ptr<TBubblesort> Bubblesort;
std::unique_ptr<TQuicksort> Quicksort;

namespace {

constexpr int SingleRange = 340;
constexpr int ComparisonRange = 150;
constexpr int UpperTop = PanelTop;
constexpr int LowerTop = 190;
constexpr int FullHeight = PanelHeight;
constexpr int HalfHeight = 170;

} // namespace

QString nameOf(Visualiser which)
{
    switch (which) {
    case Visualiser::Minsort:
        return QStringLiteral("Minsort");
    case Visualiser::Bubblesort:
        return QStringLiteral("Bubblesort");
    case Visualiser::Quicksort:
        return QStringLiteral("Quicksort");
    }
    Q_UNREACHABLE();
}

TSortieralgorithmus *visualiserOf(Visualiser which)
{
    switch (which) {
    case Visualiser::Minsort:
        return Minsort.get();
    case Visualiser::Bubblesort:
        return Bubblesort.get();
    case Visualiser::Quicksort:
        return Quicksort.get();
    }
    Q_UNREACHABLE();
}

std::optional<Visualiser> visualiserWithPanel(const QWidget *panel)
{
    for (Visualiser which : AllVisualisers)
        if (const TSortieralgorithmus *sorter = visualiserOf(which); sorter && sorter->Panel == panel)
            return which;
    return std::nullopt;
}

const ModeLayout *layoutOf(std::int32_t mode)
{
    using enum Visualiser;
    // Mode 1 is entry 0, and the empty fourth entry keeps the later modes in step. Being static,
    // the table outlives the call, so the returned pointer stays valid.
    static const ModeLayout layouts[] = {
        {SingleRange, {{Minsort, UpperTop, FullHeight}}, {Minsort}, {Minsort}},
        {SingleRange, {{Bubblesort, UpperTop, FullHeight}}, {Bubblesort}, {Bubblesort}},
        {SingleRange, {{Quicksort, UpperTop, FullHeight}}, {Quicksort}, {Quicksort}},
        {},
        {ComparisonRange,
         {{Bubblesort, LowerTop, HalfHeight}, {Minsort, UpperTop, HalfHeight}},
         {Bubblesort, Minsort},
         {Minsort, Bubblesort}},
        {ComparisonRange,
         {{Minsort, UpperTop, HalfHeight}, {Quicksort, LowerTop, HalfHeight}},
         {Quicksort, Minsort},
         {Minsort, Quicksort}},
        {ComparisonRange,
         {{Bubblesort, UpperTop, HalfHeight}, {Quicksort, LowerTop, HalfHeight}},
         {Quicksort, Bubblesort},
         {Bubblesort, Quicksort}},
    };
    // The range check must come first, as it guards the index.
    if (mode < 1 || mode > 7 || layouts[mode - 1].placements.empty())
        return nullptr;
    return &layouts[mode - 1];
}
