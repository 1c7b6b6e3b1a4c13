// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// Drives one visualiser of the real, shown window step by step, the repaint of every step
// included, for the benchmarks.

#include "app/modes.h"
#include "bench/paint_counter.h"

#include <cstdint>
#include <string>

class TForm1;

namespace bench {

// Delivers what is pending, the paints of the steps included, as the event loop would between
// two ticks.
void processPendingEvents();

// Shows the window as the program does, its start-up run held back, and waits for its first paint.
void showQuietly(TForm1 &window);

// One visualiser's runs on the window's panel, placed by "Start / Neu" in the visualiser's own
// mode. The runs are filled from seeds 1, 2, 3, ... so that every measurement sees the same data.
class StepDriver {
public:
    StepDriver(TForm1 &window, Visualiser visualiser, int itemCount);
    ~StepDriver();
    StepDriver(const StepDriver &) = delete;
    StepDriver &operator=(const StepDriver &) = delete;

    // The next step would be a finished run's, which does nothing worth measuring.
    bool finished() const;
    // "Start / Neu", the fill painted.
    void restart();
    // One step and the repaint it causes.
    void step();
    // Paints of the panel caused by step(), not by restart().
    std::int64_t stepPaints() const { return m_stepPaints; }

    // Runs one whole sort and checks that every step that draws gets exactly one paint of the
    // panel and every other step none; returns what went wrong, or nothing.
    std::string checkOnePaintPerDrawingStep();

private:
    TForm1 &m_window;
    Visualiser m_visualiser;
    PaintCounter m_paints;
    std::int64_t m_stepPaints = 0;
    std::uint32_t m_seed = 1;
};

} // namespace bench
