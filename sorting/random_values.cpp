// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/random_values.h"

#include <chrono>
#include <random>
#include <utility>

namespace {

// Seeds one shared generator from a tick count and scales its outputs into bar values, so equal
// seeds repeat the same sequence; a callback can replace the clock or the values.
std::mt19937 generator;
std::function<std::uint32_t()> tickSource;
std::function<std::int32_t(std::int32_t)> valueSource;

constexpr std::int64_t TickStepMs = 16;

} // namespace

std::uint32_t systemTicks()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    // Rounds down to a multiple of 16, so 1000 becomes 992; the cast then wraps modulo 2^32.
    return static_cast<std::uint32_t>(ms - ms % TickStepMs);
}

void setTickSource(std::function<std::uint32_t()> source)
{
    tickSource = std::move(source);
}

std::uint32_t fillSeed()
{
    return tickSource ? tickSource() : systemTicks();
}

void reseedRandom(std::uint32_t seed)
{
    generator.seed(seed);
}

std::uint32_t randomBelow(std::uint32_t n)
{
    const std::uint64_t r = generator();
    // The 64-bit product cannot overflow and the result stays below n: r = 2^31 with n = 100 gives
    // 50.
    return static_cast<std::uint32_t>((r * n) >> 32);
}

void setValueSource(std::function<std::int32_t(std::int32_t position)> source)
{
    valueSource = std::move(source);
}

std::int32_t fillValue(std::int32_t position, std::int32_t bound)
{
    // A source's value is returned as is, ignoring bound and drawing nothing from the generator.
    if (valueSource)
        return valueSource(position);
    return static_cast<std::int32_t>(randomBelow(static_cast<std::uint32_t>(bound))) + 10;
}
