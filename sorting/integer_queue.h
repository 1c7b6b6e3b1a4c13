// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <cstdint>
#include <vector>

// A first-in-first-out queue of integers whose room is fixed when it is made.
class TIntegerQueue {
public:
    explicit TIntegerQueue(std::int32_t capacity);

    // Positions 1..capacity, the front at position 1; position 0 is never used. Sized once, here.
    std::vector<std::int32_t> Items;
    std::int32_t Count = 0;

    std::int32_t capacity() const { return static_cast<std::int32_t>(Items.size()) - 1; }

    // Drops the value when the queue is full.
    void Enqueue(std::int32_t value);
    // The front entry, or -1 when there is none.
    std::int32_t Dequeue();
    bool IsEmpty() const { return Count == 0; }
};
