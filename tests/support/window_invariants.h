// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What must hold of the whole window after any event, said once for every harness that drives it.

#include "app/main_window.h"
#include "modes.h"
#include "run_invariants.h"

#include <QString>

#include <functional>

namespace test {

// Watches what the three panels' fills draw from its creation on; the window must outlive it.
class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    // The first rule the window breaks, or an empty text: the statistics text, the timer's interval,
    // the size control, the mode and where the panels stand, and for every shown panel its run's
    // rules (run_invariants.h), its picture's with readPictures.
    QString brokenRule(bool readPictures) const;

    // Hears every draw on the three panels as well.
    std::function<void(const TSortieralgorithmus &, const DrawCall &)> alsoOnDraw;

private:
    PerVisualiser<FillRecord> m_fills;
};

} // namespace test
