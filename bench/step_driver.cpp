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

TSortieralgorithmus &visualiser(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Minsort:
        return *Minsort;
    case Algorithm::Bubblesort:
        return *Bubblesort;
    case Algorithm::Quicksort:
        break;
    }
    return *Quicksort;
}

// The combo box items of the single modes come in the same order as the algorithms.
int comboIndexOf(Algorithm algorithm)
{
    return static_cast<int>(algorithm);
}

} // namespace

const char *nameOf(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Minsort:
        return "Minsort";
    case Algorithm::Bubblesort:
        return "Bubblesort";
    case Algorithm::Quicksort:
        break;
    }
    return "Quicksort";
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
}

void showQuietly(TForm1 &window)
{
    window.Timer2->stop();
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    processPendingEvents();
}

StepDriver::StepDriver(TForm1 &window, Algorithm algorithm, int itemCount)
    : m_window(window), m_algorithm(algorithm), m_paints(visualiser(algorithm).Panel)
{
    setTickSource([this] { return m_seed++; });
    m_window.SpinEdit1->setValue(itemCount);
    // Choosing the item presses "Start / Neu" itself, unless it is chosen already.
    m_window.ComboBox1->setCurrentIndex(comboIndexOf(algorithm));
    restart();
}

StepDriver::~StepDriver()
{
    setTickSource({});
}

bool StepDriver::finished() const
{
    switch (m_algorithm) {
    case Algorithm::Minsort:
        return Minsort->Finished();
    case Algorithm::Bubblesort:
        return Bubblesort->Finished();
    case Algorithm::Quicksort:
        break;
    }
    return Quicksort->Finished();
}

void StepDriver::restart()
{
    m_window.Button1->click();
    processPendingEvents();
}

void StepDriver::step()
{
    const std::int64_t before = m_paints.count();
    switch (m_algorithm) {
    case Algorithm::Minsort:
        Minsort->Step();
        break;
    case Algorithm::Bubblesort:
        Bubblesort->Step();
        break;
    case Algorithm::Quicksort:
        Quicksort->Step();
        break;
    }
    processPendingEvents();
    m_stepPaints += m_paints.count() - before;
}

std::string StepDriver::checkOnePaintPerDrawingStep()
{
    Canvas &canvas = visualiser(m_algorithm).Panel->canvas();
    std::int64_t draws = 0;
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
        if (m_stepPaints - paintsBefore != expected)
            problem = std::string(nameOf(m_algorithm)) + " step " + std::to_string(stepNumber) + " made " +
                      std::to_string(stepDraws) + " draws and " +
                      std::to_string(m_stepPaints - paintsBefore) + " paints of the panel";
    }
    canvas.setRecorder({});
    if (problem.empty() && !m_window.isVisible())
        problem = "the window is not shown";
    return problem;
}

} // namespace bench
