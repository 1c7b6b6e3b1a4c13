// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <cstdint>
#include <functional>

// The clock and the random generator behind every fill.

// Milliseconds since a fixed moment, coarsened to 16-ms steps so that the two fills of a
// comparison, made one right after the other, usually read the same count and so show the same data.
std::uint32_t systemTicks();
// Replaces the clock that seeds every fill; an empty function restores systemTicks.
void setTickSource(std::function<std::uint32_t()> source);
// The seed of the next fill: the clock's current count.
std::uint32_t fillSeed();

// Random(n) of the fills: the high half of the 64-bit product of the next MT19937 output and n.
std::uint32_t randomBelow(std::uint32_t n);
void reseedRandom(std::uint32_t seed);

// For tests: the value that fills put at each position, in place of a random one; an empty function
// restores the random values.
void setValueSource(std::function<std::int32_t(std::int32_t position)> source);
// What a fill puts at a position: Random(bound) + 10, unless a value source stands in.
std::int32_t fillValue(std::int32_t position, std::int32_t bound);
