// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// The tests' own statement of what each item of ComboBox1 shows: written out by hand, never taken
// from the program's table, so that a test compares the program with what it must do. The sorts
// themselves are the program's list, sorting/sort_list.h.

#include "app/modes.h"
#include "sorting/sorts.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <vector>

namespace test {

// Its place in AllVisualisers, and in a PerVisualiser.
inline int indexOf(Visualiser which)
{
    return static_cast<int>(std::find(AllVisualisers.begin(), AllVisualisers.end(), which) -
                            AllVisualisers.begin());
}

// The sort that the user interface calls by that name; none for any other name.
inline std::optional<Visualiser> visualiserNamed(const QString &name)
{
    const auto named = std::find_if(AllVisualisers.begin(), AllVisualisers.end(),
                                    [&name](Visualiser which) { return nameOf(which) == name; });
    return named == AllVisualisers.end() ? std::nullopt : std::optional<Visualiser>(*named);
}

// Where a panel that its mode does not show goes; its Top and Height stay as they were.
inline constexpr int ParkedLeft = 15000;
// Where a visualiser's creation puts its panel, and where a single mode shows it.
inline const QRect FullPanel(10, 10, 710, 360);
inline const QRect UpperPanel(10, 10, 710, 170);
inline const QRect LowerPanel(10, 190, 710, 170);

inline QRect parked(const QRect &place)
{
    return {ParkedLeft, place.top(), place.width(), place.height()};
}

struct Placement {
    Visualiser sort;
    QRect place;
};

// One row of the mode table: what "Start / Neu" does in the mode an item selects.
struct ModeRow {
    int item = -1; // of ComboBox1; -1 for none selected
    int mode = 0;
    QString text;                      // the item's text
    int randomRange = 0;               // 0 where "Start / Neu" leaves it alone
    std::vector<Placement> placements; // in the order the panels are placed
    std::vector<Visualiser> inits;     // the lower one of a comparison first
    std::vector<Visualiser> steps;     // the upper one of a comparison first

    std::optional<QRect> placeOf(Visualiser sort) const
    {
        const auto placed =
            std::find_if(placements.begin(), placements.end(),
                         [sort](const Placement &placement) { return placement.sort == sort; });
        return placed == placements.end() ? std::nullopt : std::optional<QRect>(placed->place);
    }
    bool shows(Visualiser sort) const { return placeOf(sort).has_value(); }
    // For a _data() row's name: the item's text, or what stands in for it.
    QString rowName() const
    {
        return item == 3 ? QStringLiteral("separator") : item < 0 ? QStringLiteral("no item") : text;
    }
};

// Every item in order, then none selected.
inline const std::vector<ModeRow> &modeTable()
{
    using enum Visualiser;
    static const std::vector<ModeRow> rows{
        {0, 1, "Minsort", 340, {{Minsort, FullPanel}}, {Minsort}, {Minsort}},
        {1, 2, "Bubblesort", 340, {{Bubblesort, FullPanel}}, {Bubblesort}, {Bubblesort}},
        {2, 3, "Quicksort", 340, {{Quicksort, FullPanel}}, {Quicksort}, {Quicksort}},
        {3, 4, QString(39, QLatin1Char('-')), 0, {}, {}, {}},
        {4,
         5,
         "Vergleich: Minsort und Bubblesort",
         150,
         {{Bubblesort, LowerPanel}, {Minsort, UpperPanel}},
         {Bubblesort, Minsort},
         {Minsort, Bubblesort}},
        {5,
         6,
         "Vergleich: Minsort und Quicksort",
         150,
         {{Minsort, UpperPanel}, {Quicksort, LowerPanel}},
         {Quicksort, Minsort},
         {Minsort, Quicksort}},
        {6,
         7,
         "Vergleich: Bubblesort und Quicksort",
         150,
         {{Bubblesort, UpperPanel}, {Quicksort, LowerPanel}},
         {Quicksort, Bubblesort},
         {Bubblesort, Quicksort}},
        {-1, 0, {}, 0, {}, {}, {}},
    };
    return rows;
}

// The row of a mode; any value outside 0..7 shows nothing, as mode 0.
inline const ModeRow &modeRow(int mode)
{
    const std::vector<ModeRow> &rows = modeTable();
    const auto row =
        std::find_if(rows.begin(), rows.end(), [mode](const ModeRow &r) { return r.mode == mode; });
    return row == rows.end() ? rows.back() : *row;
}

// The rows whose mode shows visualisers.
inline std::vector<ModeRow> modesWithPanels()
{
    std::vector<ModeRow> rows;
    std::copy_if(modeTable().begin(), modeTable().end(), std::back_inserter(rows),
                 [](const ModeRow &row) { return !row.placements.empty(); });
    return rows;
}

// Where the panels stand, in the order of AllVisualisers, after a "Start / Neu" in each of these
// modes in turn, from the visualisers' creation on.
inline PerVisualiser<QRect> panelsAfter(const std::vector<int> &modes)
{
    PerVisualiser<QRect> places;
    places.fill(FullPanel);
    for (const int mode : modes)
        for (const Visualiser sort : AllVisualisers)
            places[indexOf(sort)] = modeRow(mode).placeOf(sort).value_or(parked(places[indexOf(sort)]));
    return places;
}

} // namespace test
