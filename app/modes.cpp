// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/modes.h"

#include "sorting/run_settings.h"

#include <QComboBox>

#include <algorithm>

// Maps the selected mode to what the window shows: where each sort's panel goes, the range of its
// random values, and the order in which sorts are initialised and stepped. The window sets Mode
// from the combo box and looks up its row through layoutOf() on a start or a step. Rows match
// items by position alone, so the window's constructor calls modeItemsMismatch() and ends the
// program if the lists differ.
std::int32_t Mode = 0;

namespace {

constexpr int SingleRange = 340;
constexpr int ComparisonRange = 150;
constexpr int UpperTop = PanelTop;
constexpr int LowerTop = 190;
constexpr int FullHeight = PanelHeight;
constexpr int HalfHeight = 170;

const std::vector<ModeLayout> &layouts()
{
    using enum Visualiser;
    // Built on the first call and not changed afterwards, so the spans and row pointers handed out
    // stay valid while the program runs.
    static const std::vector<ModeLayout> table{
        {QStringLiteral("Minsort"), {}, SingleRange, {{Minsort, UpperTop, FullHeight}}, {Minsort}, {Minsort}},
        {QStringLiteral("Bubblesort"),
         {},
         SingleRange,
         {{Bubblesort, UpperTop, FullHeight}},
         {Bubblesort},
         {Bubblesort}},
        {QStringLiteral("Quicksort"),
         {},
         SingleRange,
         {{Quicksort, UpperTop, FullHeight}},
         {Quicksort},
         {Quicksort}},
        // Read out, the separator line would be a row of dashes.
        {QString(39, QLatin1Char('-')), QStringLiteral("Trennlinie"), 0, {}, {}, {}},
        {QStringLiteral("Vergleich: Minsort und Bubblesort"),
         {},
         ComparisonRange,
         {{Bubblesort, LowerTop, HalfHeight}, {Minsort, UpperTop, HalfHeight}},
         {Bubblesort, Minsort},
         {Minsort, Bubblesort}},
        {QStringLiteral("Vergleich: Minsort und Quicksort"),
         {},
         ComparisonRange,
         {{Minsort, UpperTop, HalfHeight}, {Quicksort, LowerTop, HalfHeight}},
         {Quicksort, Minsort},
         {Minsort, Quicksort}},
        {QStringLiteral("Vergleich: Bubblesort und Quicksort"),
         {},
         ComparisonRange,
         {{Bubblesort, UpperTop, HalfHeight}, {Quicksort, LowerTop, HalfHeight}},
         {Quicksort, Bubblesort},
         {Bubblesort, Quicksort}},
    };
    return table;
}

} // namespace

std::span<const ModeLayout> modeLayouts()
{
    return layouts();
}

const ModeLayout *layoutOf(std::int32_t mode)
{
    const std::span<const ModeLayout> table = modeLayouts();
    // The lower bound is tested first, so a zero or negative mode never reaches the unsigned cast.
    // With seven rows, mode 4 gives null for its empty placements, 5 gives the row at index 4, and
    // 8 is past the end.
    if (mode < 1 || std::size_t(mode) > table.size() || table[std::size_t(mode) - 1].placements.empty())
        return nullptr;
    return &table[std::size_t(mode) - 1];
}

QString modeItemsMismatch(const QComboBox *combo)
{
    const std::span<const ModeLayout> table = modeLayouts();
    const std::size_t items = std::size_t(std::max(0, combo->count()));
    // Runs to the end of the longer list: an eighth item without a row is reported as row 7,
    // counted from zero, against "(none)".
    for (std::size_t row = 0; row < std::max(table.size(), items); ++row) {
        const QString item = row < items ? combo->itemText(int(row)) : QStringLiteral("(none)");
        const QString expected = row < table.size() ? table[row].item : QStringLiteral("(none)");
        if (item != expected)
            return QStringLiteral(
                       "ComboBox1's item %1 is \"%2\", the mode table's row %1 is \"%3\": each item "
                       "needs its row in app/modes.cpp, in the same order")
                .arg(row)
                .arg(item, expected);
    }
    return {};
}
