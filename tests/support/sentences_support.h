// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What the tests of each sort's sentences share: a listener that hears every step as the announcer
// tells it, and the tables of told steps, bar names and chart summaries, each row at a step of a
// worked trace.

#include "sorting/narration/words.h"
#include "test_support.h"

#include <QTest>

#include <optional>

namespace test {

// What a listener has been told of a run so far, as the announcer carries it from step to step.
template <typename Sorter, typename Sentences> struct Listener {
    std::optional<std::int32_t> finishedWith;
    Sentences sentences;

    RunView view() const { return {ItemCount, finishedWith}; }
    StepStory step(Sorter &sorter)
    {
        sorter.Step();
        StepStory story = sentences.step(sorter.LastStep(), view());
        if (story.finished)
            finishedWith = sorter.Comparisons;
        return story;
    }
};

// The visualiser after `steps` steps of the trace (none at all, not even Init, for -1), handed to
// `ask` with what was told of it while its window is still there.
template <typename Sorter, typename Sentences, typename Ask>
auto afterTraceSteps(const QVector<int> &values, int steps, Ask &&ask)
{
    Fixture<Sorter> fixture(7u);
    Listener<Sorter, Sentences> listener;
    if (steps >= 0) {
        initWith(*fixture.sorter, values);
        for (int i = 0; i < steps; ++i)
            listener.step(*fixture.sorter);
    }
    return ask(*fixture.sorter, listener);
}

// A table of the trace's steps as a listener is told them; step 0 is one before the first Init.
inline void toldStepColumns()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("sentence");
    // What automatic stepping says of it; empty where the step has no milestone.
    QTest::addColumn<QString>("milestone");
    // What it shortens to, where the whole milestone would take too long to say.
    QTest::addColumn<QString>("shortMilestone");
    QTest::addColumn<bool>("finished");
}

template <typename Sorter, typename Sentences> void checkToldStep(const QVector<int> &values)
{
    QFETCH(int, step);
    QFETCH(QString, sentence);
    QFETCH(QString, milestone);
    QFETCH(QString, shortMilestone);
    QFETCH(bool, finished);

    const StepStory story = afterTraceSteps<Sorter, Sentences>(
        values, step - 1, [](Sorter &sorter, auto &listener) { return listener.step(sorter); });

    QCOMPARE(story.sentence, sentence);
    QCOMPARE(story.milestone, milestone);
    QCOMPARE(story.shortMilestone, shortMilestone);
    QCOMPARE(story.finished, finished);
}

// A table of bar names after some steps of the trace.
inline void barNameColumns()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
}

// The colour is read off the panel's picture at the bar's foot.
template <typename Sorter, typename Sentences> void checkBarName(const QVector<int> &values)
{
    QFETCH(int, steps);
    QFETCH(int, position);
    QFETCH(QString, name);

    const QString told = afterTraceSteps<Sorter, Sentences>(
        values, steps, [position](const Sorter &sorter, const auto &listener) {
            return listener.sentences.bar(
                sorter, position,
                sorter.Panel->picture().pixelColor(BarPitch * position, sorter.Baseline - 1),
                listener.view());
        });
    QCOMPARE(told, name);
}

// A table of the chart's summary after some steps of the trace (-1: not even Init).
inline void summaryColumns()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("summary");
}

template <typename Sorter, typename Sentences> void checkSummary(const QVector<int> &values)
{
    QFETCH(int, steps);
    QFETCH(QString, summary);

    QCOMPARE((afterTraceSteps<Sorter, Sentences>(values, steps,
                                                 [](const Sorter &sorter, const auto &listener) {
                                                     return listener.sentences.summary(sorter,
                                                                                       listener.view());
                                                 })),
             summary);
}

} // namespace test
