// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/bubblesort.h"
#include "sorting/minsort.h"
#include "sorting/quicksort.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The three visualisers and the modes that show them: the one place in the shell that chooses
// among Minsort, Bubblesort and Quicksort.

// The selected mode: the index of the chosen item of ComboBox1 plus one, 0 for none.
extern std::int32_t Mode;
// Created by FormCreate; they live as long as the program.
extern std::unique_ptr<TMinsort> Minsort;
extern std::unique_ptr<TBubblesort> Bubblesort;
extern std::unique_ptr<TQuicksort> Quicksort;

enum class Visualiser { Minsort, Bubblesort, Quicksort };
// In the order FormCreate makes them.
inline constexpr std::array<Visualiser, 3> AllVisualisers{Visualiser::Minsort, Visualiser::Bubblesort,
                                                          Visualiser::Quicksort};

// Init and Step are plain operations of each class, so each is called through its own type. Every
// switch over the sorts names each one and has no default: a new sort without its case does not build.
template <typename Action> decltype(auto) withVisualiser(Visualiser which, Action &&action)
{
    switch (which) {
    case Visualiser::Minsort:
        return action(*Minsort);
    case Visualiser::Bubblesort:
        return action(*Bubblesort);
    case Visualiser::Quicksort:
        return action(*Quicksort);
    }
    Q_UNREACHABLE();
}

// The name the user interface gives it: "Minsort", "Bubblesort", "Quicksort".
QString nameOf(Visualiser which);
// The shared part, or null before FormCreate.
TSortieralgorithmus *visualiserOf(Visualiser which);
// The visualiser whose panel this is, if any.
std::optional<Visualiser> visualiserWithPanel(const QWidget *panel);

struct Placement {
    Visualiser visualiser;
    int top;
    int height;
};

// What "Start / Neu" shows in one mode: panels in the order they are placed, the lower one of a
// comparison initialised first and the upper one stepped first.
struct ModeLayout {
    std::int32_t randomRange = 0;
    std::vector<Placement> placements;
    std::vector<Visualiser> initOrder;
    std::vector<Visualiser> stepOrder;
};

// Null for the modes that show nothing: 4 (the separator line), 0 (no item selected) and any other.
const ModeLayout *layoutOf(std::int32_t mode);
