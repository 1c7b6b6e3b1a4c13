// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// What every sort shares in form but not in detail: a step before the first Init, a whole sort, the
// steps after the end, and what a listener is told of a whole run. One row per sort and case.
#include "modes.h"
#include "sentences_support.h"
#include "sorting/sorts.h"
#include "test_support.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

using namespace test;

namespace {

QList<int> fieldsOf(const TMinsort &sorter)
{
    return {sorter.Place, sorter.Scan, sorter.MinIndex};
}
QList<int> fieldsOf(const TBubblesort &sorter)
{
    return {sorter.Scan, sorter.Limit};
}
QList<int> fieldsOf(const TQuicksort &sorter)
{
    return {sorter.LeftIndex,  sorter.RightIndex, sorter.RangeLeft, sorter.RangeRight,
            sorter.PivotValue, sorter.NeedRange,  Queue ? 1 : 0};
}

// The fill clock of each sort's runs, whose values the rows' counts are of.
std::uint32_t fillTick(Visualiser which)
{
    switch (which) {
    case Visualiser::Minsort:
        return 7u;
    case Visualiser::Bubblesort:
        return 11u;
    case Visualiser::Quicksort:
        return 1u;
    }
    Q_UNREACHABLE();
}

// Runs the test body for the visualiser of the row, each from a fill clock of its own.
template <typename Body> void forVisualiser(Visualiser which, Body body)
{
    withSortType(which, [&](auto type, auto) {
        using Sorter = typename decltype(type)::type;
        Fixture<Sorter> fixture(fillTick(which));
        if constexpr (std::is_same_v<Sorter, TQuicksort>)
            Queue.reset();
        body(*fixture.sorter, fixture.Timer1);
    });
}

// What a whole run's stories came to, from Init to two steps past its finish.
struct WholeRun {
    QList<int> finishingSteps;
    QString finish;
    // The step after which the visualiser itself first counts as finished.
    int finishedAfter = 0;
    int milestones = 0;
    int untold = 0;
    QStringList afterwards;
    bool milestoneAfterwards = false;
};

template <typename Sorter, typename Sentences> WholeRun wholeRun(int count)
{
    Fixture<Sorter> fixture(7u);
    Sorter &sorter = *fixture.sorter;
    initWithPattern(sorter, count, QStringLiteral("random"));
    Listener<Sorter, Sentences> listener;
    WholeRun run;
    constexpr int enoughSteps = 10000;
    for (int step = 1; run.afterwards.size() < 2 && step < enoughSteps; ++step) {
        const bool wasFinished = sorter.Finished();
        const StepStory story = listener.step(sorter);
        run.untold += story.sentence.isEmpty() ? 1 : 0;
        run.milestones += story.milestone.isEmpty() ? 0 : 1;
        if (story.finished) {
            run.finishingSteps << step;
            run.finish = story.milestone;
        }
        if (wasFinished) {
            run.afterwards << story.sentence;
            run.milestoneAfterwards = run.milestoneAfterwards || !story.milestone.isEmpty();
        } else if (sorter.Finished()) {
            run.finishedAfter = step;
        }
    }
    return run;
}

} // namespace

class TestSorts : public QObject {
    Q_OBJECT

private slots:
    void stepBeforeFirstInit_data();
    void stepBeforeFirstInit();
    void wholeSortCounts_data();
    void wholeSortCounts();
    void stepsAfterTheEnd_data();
    void stepsAfterTheEnd();
    void wholeRunTellsItsFinishOnce_data();
    void wholeRunTellsItsFinishOnce();
};

void TestSorts::stepBeforeFirstInit_data()
{
    QTest::addColumn<Visualiser>("visualiser");
    QTest::addColumn<int>("comparisons"); // after two steps
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QList<int>>("fieldsAfterInit"); // of 10 values

    // Minsort does nothing; Bubblesort counts its limit down, drawing nothing; Quicksort only counts.
    QTest::newRow("Minsort") << Visualiser::Minsort << 0 << QList<int>{0, 0, 0} << QList<int>{1, 2, 1};
    QTest::newRow("Bubblesort") << Visualiser::Bubblesort << 2 << QList<int>{1, -2} << QList<int>{1, 10};
    QTest::newRow("Quicksort") << Visualiser::Quicksort << 2 << QList<int>{0, 0, 0, 0, 0, 0, 0}
                               << QList<int>{1, 10, 0, 0, 0, 1, 1};
}

void TestSorts::stepBeforeFirstInit()
{
    QFETCH(Visualiser, visualiser);
    QFETCH(int, comparisons);
    QFETCH(QList<int>, fields);
    QFETCH(QList<int>, fieldsAfterInit);

    forVisualiser(visualiser, [&](auto &sorter, QTimer &Timer1) {
        // A fill of its own, without its Init's start state.
        sorter.Fill(RandomRange);
        const QImage before = sorter.Panel->picture().copy();
        Timer1.start();
        Recorder recorder(sorter);
        sorter.Step();
        sorter.Step();
        QVERIFY(recorder.strokes.isEmpty());
        QCOMPARE(sorter.Panel->picture(), before);
        QCOMPARE(sorter.Comparisons, comparisons);
        QCOMPARE(fieldsOf(sorter), fields);
        QVERIFY(Timer1.isActive());

        ItemCount = 10;
        sorter.Init();
        QCOMPARE(sorter.Comparisons, 0);
        QCOMPARE(fieldsOf(sorter), fieldsAfterInit);
    });
}

void TestSorts::wholeSortCounts_data()
{
    QTest::addColumn<Visualiser>("visualiser");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<int>("exchanges"); // -1: not known for random data

    for (const auto &[visualiser, name] :
         {std::pair{Visualiser::Minsort, "Minsort"}, std::pair{Visualiser::Bubblesort, "Bubblesort"}}) {
        for (int count : {10, 100}) {
            // Bubblesort counts the end of a pass as a step too.
            const int comparisons =
                visualiser == Visualiser::Minsort ? count * (count - 1) / 2 : count * (count + 1) / 2 - 1;
            QTest::addRow("%s, %d random", name, count)
                << visualiser << count << "random" << comparisons << -1;
            QTest::addRow("%s, %d ascending", name, count)
                << visualiser << count << "ascending" << comparisons << 0;
            QTest::addRow("%s, %d all equal", name, count)
                << visualiser << count << "equal" << comparisons << 0;
        }
    }
}

// Both end after N(N+1)/2 - 1 steps, N(N-1)/2 of them comparisons and N - 1 pass ends; what a step
// draws tells an exchange (a bar erased in white) and, for Bubblesort, a pass end (nothing).
void TestSorts::wholeSortCounts()
{
    QFETCH(Visualiser, visualiser);
    QFETCH(int, count);
    QFETCH(QString, data);
    QFETCH(int, comparisons);
    QFETCH(int, exchanges);

    forVisualiser(visualiser, [&](auto &sorter, QTimer &Timer1) {
        using Sorter = std::decay_t<decltype(sorter)>;
        if constexpr (!std::is_same_v<Sorter, TQuicksort>) {
            initWithPattern(sorter, count, data);
            Recorder recorder(sorter);
            int comparing = 0;
            int passEnds = 0;
            int swaps = 0;
            int steps = 0;
            while (!sorter.Finished()) {
                const QList<int> before = fieldsOf(sorter);
                sorter.Step();
                ++steps;
                const QStringList draws = recorder.takeBars();
                swaps += !draws.filter("white").isEmpty();
                if constexpr (std::is_same_v<Sorter, TMinsort>) {
                    const bool passEnd = sorter.Place != before[0];
                    comparing += !passEnd;
                    passEnds += passEnd;
                } else {
                    const bool passEnd = sorter.Limit != before[1];
                    comparing += !passEnd;
                    passEnds += passEnd && draws.isEmpty();
                }
                QVERIFY(steps <= count * count);
            }
            QCOMPARE(steps, count * (count + 1) / 2 - 1);
            QCOMPARE(comparing, count * (count - 1) / 2);
            QCOMPARE(passEnds, count - 1);
            QCOMPARE(sorter.Comparisons, comparisons);
            if (exchanges >= 0)
                QCOMPARE(swaps, exchanges);
            QVERIFY(std::is_sorted(sorter.Values.begin() + 1, sorter.Values.begin() + 1 + count));

            // The first step after the end: Minsort switches the timer off and draws nothing,
            // Bubblesort redraws bar 1 red and leaves the timer on.
            Timer1.start();
            sorter.Step();
            QVector<QColor> finalColours = allBars(count, Red);
            if constexpr (std::is_same_v<Sorter, TMinsort>) {
                QVERIFY(!Timer1.isActive());
                QCOMPARE(recorder.takeBars(), QStringList());
                finalColours = allBars(count, Blue);
                finalColours.last() = Black;
            } else {
                QVERIFY(Timer1.isActive());
                QCOMPARE(recorder.takeBars(), QStringList{"1 red"});
            }
            QCOMPARE(barMismatch(sorter, count, finalColours), QString());
        }
    });
}

void TestSorts::stepsAfterTheEnd_data()
{
    QTest::addColumn<Visualiser>("visualiser");
    QTest::addColumn<QStringList>("draws"); // of each step after the first one after the end
    QTest::addColumn<bool>("timerRuns");
    QTest::addColumn<int>("counted");     // by each of those steps
    QTest::addColumn<int>("comparisons"); // of 10 values at the end; -1: depends on the data

    QTest::newRow("Minsort only stops the timer") << Visualiser::Minsort << QStringList{} << false << 0 << 45;
    QTest::newRow("Bubblesort redraws bar 1 only")
        << Visualiser::Bubblesort << QStringList{"1 red"} << true << 0 << 54;
    QTest::newRow("Quicksort counts and stops the timer")
        << Visualiser::Quicksort << QStringList{} << false << 1 << -1;
}

// Three more steps after the first one after the end, each with the timer started, then one with it
// off: they change no value, no field and nothing on the picture.
void TestSorts::stepsAfterTheEnd()
{
    QFETCH(Visualiser, visualiser);
    QFETCH(QStringList, draws);
    QFETCH(bool, timerRuns);
    QFETCH(int, counted);
    QFETCH(int, comparisons);

    forVisualiser(visualiser, [&](auto &sorter, QTimer &Timer1) {
        ItemCount = 10;
        sorter.Init();
        while (!sorter.Finished())
            sorter.Step();
        sorter.Step();
        const QImage finished = sorter.Panel->picture().copy();
        const auto values = sorter.Values;
        const QList<int> fields = fieldsOf(sorter);
        const int counts = sorter.Comparisons;
        if (comparisons >= 0)
            QCOMPARE(counts, comparisons + counted);
        Recorder recorder(sorter);
        for (int repeat = 0; repeat < 3; ++repeat) {
            Timer1.start();
            sorter.Step();
            QCOMPARE(recorder.takeBars(), draws);
            QCOMPARE(Timer1.isActive(), timerRuns);
        }
        Timer1.stop();
        sorter.Step(); // the timer stays off
        QVERIFY(!Timer1.isActive());
        QCOMPARE(sorter.Comparisons, counts + 4 * counted);
        QCOMPARE(sorter.Values, values);
        QCOMPARE(fieldsOf(sorter), fields);
        QCOMPARE(sorter.Panel->picture(), finished);
    });
}

void TestSorts::wholeRunTellsItsFinishOnce_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("count");
    // The step that leaves the sort finished, and the count it ends with; 0 for Quicksort, whose
    // steps depend on the data: the step that empties the queue, counting itself.
    QTest::addColumn<int>("finishingStep");
    QTest::addColumn<int>("comparisons");

    QTest::newRow("Minsort 10") << "Minsort" << 10 << 54 << 45;
    QTest::newRow("Minsort 100") << "Minsort" << 100 << 5049 << 4950;
    QTest::newRow("Bubblesort 10") << "Bubblesort" << 10 << 54 << 54;
    QTest::newRow("Bubblesort 100") << "Bubblesort" << 100 << 5049 << 5049;
    QTest::newRow("Quicksort 10") << "Quicksort" << 10 << 0 << 0;
    QTest::newRow("Quicksort 100") << "Quicksort" << 100 << 0 << 0;
}

// Automatic stepping speaks milestones only: the finish must come once, on the step that finishes,
// and never again however long stepping goes on; later steps say it is finished, with the count
// it finished with, although Quicksort's count goes on rising.
void TestSorts::wholeRunTellsItsFinishOnce()
{
    QFETCH(QString, algorithm);
    QFETCH(int, count);
    QFETCH(int, finishingStep);
    QFETCH(int, comparisons);

    const WholeRun run = withSortType(visualiserNamed(algorithm).value(), [count](auto sort, auto sentences) {
        return wholeRun<typename decltype(sort)::type, typename decltype(sentences)::type>(count);
    });
    if (finishingStep == 0) {
        QVERIFY(run.finishedAfter > 0);
        finishingStep = comparisons = run.finishedAfter;
    } else {
        // A pass end for each place but the last, the final one being the finish.
        QCOMPARE(run.milestones, count - 1);
    }

    QCOMPARE(run.finishedAfter, finishingStep);
    QCOMPARE(run.finishingSteps, QList<int>{finishingStep});
    QCOMPARE(run.finish,
             QStringLiteral("%1 fertig nach %2 Vergleichsschritten.").arg(algorithm).arg(comparisons));
    QCOMPARE(run.untold, 0);
    QCOMPARE(run.afterwards,
             QStringList(
                 2, QStringLiteral("%1 ist fertig, %2 Vergleichsschritte.").arg(algorithm).arg(comparisons)));
    QVERIFY(!run.milestoneAfterwards);
}

QTEST_MAIN(TestSorts)
#include "tst_sorts.moc"
