// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/sort_list.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QComboBox;

// The modes ComboBox1 offers: each item's text and what "Start / Neu" shows in its mode. The one
// place in the shell that chooses among the sorts.

// The selected mode: the index of the chosen item of ComboBox1 plus one, 0 for none.
extern std::int32_t Mode;

struct Placement {
    Visualiser visualiser;
    int top;
    int height;
};

// One item of ComboBox1, and what "Start / Neu" shows in its mode: panels in the order they are
// placed, the lower one of a comparison initialised first and the upper one stepped first. An item
// that shows nothing (the separator line) has no placements.
struct ModeLayout {
    QString item;
    // What a screen reader reads for the item, where its text would not do.
    QString accessibleItem;
    std::int32_t randomRange = 0;
    std::vector<Placement> placements;
    std::vector<Visualiser> initOrder;
    std::vector<Visualiser> stepOrder;
};

// Every item of ComboBox1 in order; mode N is the item at N - 1.
std::span<const ModeLayout> modeLayouts();

// Null for the modes that show nothing: the separator line, 0 (no item selected) and any other.
const ModeLayout *layoutOf(std::int32_t mode);

// What differs between the combo box's items and the table's rows, first difference only, or
// nothing: a new item without its row, or a row without its item, would do nothing when chosen.
QString modeItemsMismatch(const QComboBox *combo);
