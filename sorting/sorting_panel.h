#pragma once

#include "sorting/drawing_panel.h"

#include <array>
#include <cstdint>
#include <functional>

// Settings of the runs, written by the run control and read by the visualisers.
extern std::int32_t ItemCount;
extern std::int32_t RandomRange;
extern std::int32_t BarWidth;

inline constexpr int MaxItemCount = 100;

// Milliseconds since a fixed moment, advancing in steps of a desktop system tick.
std::uint32_t systemTicks();
// Replaces the clock that seeds every fill; an empty function restores systemTicks.
void setTickSource(std::function<std::uint32_t()> source);

// Random(n) of the fills: the high half of the 64-bit product of the next MT19937 output and n.
std::uint32_t randomBelow(std::uint32_t n);
void reseedRandom(std::uint32_t seed);

// What the three visualisers share: a white panel on the main window, the values drawn on it as
// vertical bars (bar i at x = 7*i, standing on Baseline, Values[i] pixels tall) and a step counter.
class TSortieralgorithmus {
public:
    TSortieralgorithmus();

    // Positions 1..MaxItemCount; position 0 is never used.
    std::array<std::int32_t, MaxItemCount + 1> Values{};
    std::int32_t Baseline = 0;
    std::int32_t Comparisons = 0;
    DrawingPanel *Panel = nullptr;

    // New random values 10..Bound+9 at positions 1..ItemCount, drawn black on a cleared panel.
    void Fill(std::int32_t Bound);

protected:
    // Bar i at its current length in the given colour; white erases it.
    void drawBar(std::int32_t i, const QColor &color);
    // Erases both bars at their old lengths, exchanges the values and draws both anew.
    void exchangeBars(std::int32_t a, std::int32_t b, const QColor &colorA, const QColor &colorB);
};
