// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "bench/step_driver.h"

#include "app/main_window.h"
#include "sorting/random_values.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

namespace bench {

namespace {

// The item of the visualiser's own mode, the one that shows it alone.
int comboIndexOf(Visualiser visualiser)
{
    // Combo items count from 0 and modes from 1, so a visualiser alone in mode 3 gives index 2.
    // Comparison modes place more than one visualiser and are passed over.
    for (std::int32_t mode = 1; mode <= 7; ++mode)
        if (const ModeLayout *layout = layoutOf(mode);
            layout && layout->placements.size() == 1 && layout->placements.front().visualiser == visualiser)
            return mode - 1;
    return -1;
}

} // namespace

void processPendingEvents()
{
    QCoreApplication::processEvents();
}

void showQuietly(TForm1 &window)
{
    // Stopped before any events are processed, or its tick could start a run during the wait
    // below.
    window.Timer2->stop();
    window.show();
    // Sleeps until an event arrives instead of spinning; the window handle is there to ask only
    // after show().
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    processPendingEvents();
}

StepDriver::StepDriver(TForm1 &window, Visualiser visualiser, int itemCount)
    : m_window(window), m_visualiser(visualiser), m_paints(visualiserOf(visualiser)->Panel)
{
    // Installed before anything below can fill. Every read advances the seed, so a fill made by
    // choosing the item moves on the seed that restart() then meets.
    setTickSource([this] { return m_seed++; });
    m_window.SpinEdit1->setValue(itemCount);
    // Choosing the item presses "Start / Neu" itself, unless it is chosen already.
    m_window.ComboBox1->setCurrentIndex(comboIndexOf(visualiser));
    restart();
}

StepDriver::~StepDriver()
{
    // The installed source captures this driver and must not outlive it.
    setTickSource({});
}

bool StepDriver::finished() const
{
    return withVisualiser(m_visualiser, [](const auto &sorter) { return sorter.Finished(); });
}

void StepDriver::restart()
{
    m_window.Button1->click();
    // Drains the fill's paints here, so that the next step() does not count them as its own.
    processPendingEvents();
}

void StepDriver::step()
{
    // Only the difference across the step is added, which keeps paints from restarts out of the
    // total.
    const std::int64_t before = m_paints.count();
    withVisualiser(m_visualiser, [](auto &sorter) { sorter.Step(); });
    processPendingEvents();
    m_stepPaints += m_paints.count() - before;
}

std::string StepDriver::checkOnePaintPerDrawingStep()
{
    Canvas &canvas = visualiserOf(m_visualiser)->Panel->canvas();
    std::int64_t draws = 0;
    // The recorder refers to a local variable, so it has to be removed before this function
    // returns.
    canvas.setRecorder([&draws](const DrawCall &) { ++draws; });
    restart();
    std::string problem;
    for (int stepNumber = 1; problem.empty() && !finished(); ++stepNumber) {
        const std::int64_t drawsBefore = draws;
        const std::int64_t paintsBefore = m_stepPaints;
        step();
        // cppcheck does not see the recorder count draws while step() runs, and so takes both for 0.
        // cppcheck-suppress duplicateExpression
        const std::int64_t stepDraws = draws - drawsBefore;
        // cppcheck-suppress knownConditionTrueFalse
        const std::int64_t expected = stepDraws > 0 ? 1 : 0;
        // A step with 5 draws must add exactly 1 paint, since Qt merges the updates, and a step
        // with 0 draws must add 0. The first mismatch fills the problem text and ends the loop.
        if (m_stepPaints - paintsBefore != expected)
            problem = nameOf(m_visualiser).toStdString() + " step " + std::to_string(stepNumber) + " made " +
                      std::to_string(stepDraws) + " draws and " +
                      std::to_string(m_stepPaints - paintsBefore) + " paints of the panel";
    }
    canvas.setRecorder({});
    if (problem.empty() && !m_window.isVisible())
        problem = "the window is not shown";
    // On success the run is left finished and its paints stay in stepPaints(), so callers restart
    // and take a new starting count before measuring.
    return problem;
}

} // namespace bench
