// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/drawing_panel.h"
#include "sorting/run_settings.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>

// What the visualisers need from the window that shows them. The window hands it over before it
// creates them: the widget their panels go on, and how a finished sort stops automatic stepping.
struct SortingHost {
    QWidget *window = nullptr;
    std::function<void()> stopAutomaticStepping;
};
extern SortingHost Host;

// What the three visualisers share: a white panel on the main window, the values drawn on it as
// vertical bars (bar i at x = 7*i, standing on Baseline, Values[i] pixels tall) and a step counter.
class TSortieralgorithmus {
public:
    TSortieralgorithmus();

    // Positions 1..MaxItemCount; position 0 is never used.
    std::array<std::int32_t, MaxItemCount + 1> Values{};
    std::int32_t Baseline = 0;
    std::int32_t Comparisons = 0;
    // Owned by the window, which may go before the visualiser does.
    QPointer<DrawingPanel> Panel;

    // New random values 10..Bound+9 at positions 1..ItemCount, drawn black on a cleared panel.
    void Fill(std::int32_t Bound);

protected:
    // Bar k at its current length in the given colour; white erases it. Position 0 has no bar.
    void DrawBar(std::int32_t k, const QColor &color);
    // Erases both bars at their old lengths, exchanges the values and draws both anew.
    void exchangeBars(std::int32_t a, std::int32_t b, const QColor &colorA, const QColor &colorB);
    void stopAutomaticStepping();

private:
    std::uint64_t m_lastFill = 0;
};
