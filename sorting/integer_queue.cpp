// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/integer_queue.h"

#include <algorithm>

// A negative capacity holds nothing, like 0, instead of asking for an impossible amount of storage.
TIntegerQueue::TIntegerQueue(std::int32_t capacity)
    : Items(static_cast<std::size_t>(std::max(capacity, 0)) + 1)
{
}

void TIntegerQueue::Enqueue(std::int32_t value)
{
    if (Count < capacity())
        Items[++Count] = value;
}

std::int32_t TIntegerQueue::Dequeue()
{
    if (IsEmpty())
        return -1;
    const std::int32_t front = Items[1];
    --Count;
    // The front stays at position 1, so the others move up one place.
    std::copy(Items.begin() + 2, Items.begin() + 2 + Count, Items.begin() + 1);
    return front;
}
