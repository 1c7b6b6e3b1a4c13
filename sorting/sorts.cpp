// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/sorts.h"

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name defined.
#define TAVOLINE_SORT_INSTANCE(name) std::unique_ptr<T##name> name;
// Gives each listed sort one global owning pointer, null until a sort is created, and finds a sort
// by its enumerator or by its panel.
TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_INSTANCE)
#undef TAVOLINE_SORT_INSTANCE

TSortieralgorithmus *visualiserOf(Visualiser which)
{
// One name serves as enumerator and pointer: Minsort gives `case Visualiser::Minsort: return
// (Minsort).get();`, and ownership stays with the global.
#define TAVOLINE_SORT_POINTER(name)                                                                          \
    case Visualiser::name:                                                                                   \
        return (name).get();
    switch (which) {
        TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_POINTER)
    }
#undef TAVOLINE_SORT_POINTER
    Q_UNREACHABLE();
}

std::optional<Visualiser> visualiserWithPanel(const QWidget *panel)
{
    // Skips sorts not yet created, whose null pointer has no Panel to read.
    for (Visualiser which : AllVisualisers)
        if (const TSortieralgorithmus *sorter = visualiserOf(which); sorter && sorter->Panel == panel)
            return which;
    return std::nullopt;
}
