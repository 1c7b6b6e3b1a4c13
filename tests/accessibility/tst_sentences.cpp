// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/sentences.h"
#include "test_support.h"
#include "window_support.h"

#include <QTest>

#include <cmath>

using namespace test;

namespace {

// The start values of the three worked traces.
const QVector<int> MinsortTrace{30, 10, 20, 10, 40};
const QVector<int> BubblesortTrace{30, 10, 40, 20};
const QVector<int> QuicksortTrace{50, 10, 40, 20, 30};

// What a listener has been told of a run so far, as the announcer carries it from step to step.
struct Listener {
    std::optional<std::int32_t> finishedWith;
    std::int32_t leftStopToldAt = 0;

    RunView view() const
    {
        RunView run;
        run.itemCount = ItemCount;
        run.waiting = waitingRanges(Queue.get());
        run.finishedWith = finishedWith;
        run.leftStopToldAt = leftStopToldAt;
        return run;
    }
    template <typename Sorter> StepStory step(Sorter &sorter)
    {
        sorter.Step();
        StepStory story = narrateStep(sorter, view());
        if (story.finished)
            finishedWith = sorter.Comparisons;
        if constexpr (std::is_same_v<Sorter, TQuicksort>)
            leftStopToldAt = leftStopToldAfter(sorter, leftStopToldAt);
        return story;
    }
};

// The visualiser after `steps` steps of its trace (none at all, not even Init, for -1), handed to
// `ask` with what was told of it while its window is still there.
template <typename Sorter, typename Ask>
auto afterTraceSteps(const QVector<int> &values, int steps, Ask &&ask)
{
    Fixture<Sorter> fixture(7u);
    Listener listener;
    if (steps >= 0) {
        initWith(*fixture.sorter, values);
        for (int i = 0; i < steps; ++i)
            listener.step(*fixture.sorter);
    }
    return ask(*fixture.sorter, listener);
}

// Where the right index passes the left one by a move: the next step only closes the range.
const QVector<int> QuicksortCrossingByAMove{10, 30, 50, 20};

const QVector<int> &traceOf(Visualiser which)
{
    switch (which) {
    case Visualiser::Minsort:
        return MinsortTrace;
    case Visualiser::Bubblesort:
        return BubblesortTrace;
    case Visualiser::Quicksort:
        return QuicksortTrace;
    }
    Q_UNREACHABLE();
}

// A row names a sort, for its worked trace, or "Quicksort crossing"; any other name throws.
template <typename Ask> auto afterSteps(const QString &algorithm, int steps, Ask &&ask)
{
    const bool crossing = algorithm == QLatin1String("Quicksort crossing");
    const Visualiser which = visualiserNamed(crossing ? QStringLiteral("Quicksort") : algorithm).value();
    return withSortType(which, [&](auto type) {
        return afterTraceSteps<typename decltype(type)::type>(
            crossing ? QuicksortCrossingByAMove : traceOf(which), steps, ask);
    });
}

// Step `step` of the trace (step 0: one before the first Init), as a listener is told it.
StepStory storyOfStep(const QString &algorithm, int step)
{
    return afterSteps(algorithm, step - 1,
                      [](auto &sorter, Listener &listener) { return listener.step(sorter); });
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

template <typename Sorter> WholeRun wholeRun(int count)
{
    Fixture<Sorter> fixture(7u);
    Sorter &sorter = *fixture.sorter;
    initWithPattern(sorter, count, QStringLiteral("random"));
    Listener listener;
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

class TestSentences : public QObject {
    Q_OBJECT

private slots:
    void eachTraceStepIsToldExactly_data();
    void eachTraceStepIsToldExactly();
    void wholeRunTellsItsFinishOnce_data();
    void wholeRunTellsItsFinishOnce();
    void stepsInsideTheFillOfASmallerRunSayFinished();
    void startSaysModeAndCount_data();
    void startSaysModeAndCount();
    void barNamesItsColourAndMeaning_data();
    void barNamesItsColourAndMeaning();
    void chartSummaryTellsWhereTheRunStands_data();
    void chartSummaryTellsWhereTheRunStands();
    void typedSizeIsToldAsTheFieldTookIt_data();
    void typedSizeIsToldAsTheFieldTookIt();
    void speakingTimeIsEspeaksGermanVoice_data();
    void speakingTimeIsEspeaksGermanVoice();
};

// The sentences are checked word for word against the worked traces: the positions and values each
// step reads, its decision, and where it leaves the indexes.
void TestSentences::eachTraceStepIsToldExactly_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("sentence");
    // What automatic stepping says of it; empty where the step has no milestone.
    QTest::addColumn<QString>("milestone");
    // What it shortens to, where the whole milestone would take too long to say.
    QTest::addColumn<QString>("shortMilestone");
    QTest::addColumn<bool>("finished");

    QTest::newRow("Minsort 0 before Init")
        << "Minsort" << 0 << "Minsort ist noch nicht gestartet." << QString() << QString() << false;
    // Every comparison is against the minimum so far; the first of a pass says where the pass starts.
    QTest::newRow("Minsort 1 compare 10 < 30")
        << "Minsort" << 1 << "An Stelle 2 ist 10 kleiner als 30, neues Minimum. Durchgang ab Stelle 1."
        << QString() << QString() << false;
    QTest::newRow("Minsort 2 compare 20 < 10 no")
        << "Minsort" << 2 << "An Stelle 3 ist 20 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("Minsort 3 compare 10 < 10 no")
        << "Minsort" << 3 << "An Stelle 4 ist 10 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("Minsort 4 compare 40 < 10 no")
        << "Minsort" << 4 << "An Stelle 5 ist 40 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("Minsort 5 pass end, exchange 1 and 2")
        << "Minsort" << 5 << "Tausch von 30 an Stelle 1 und 10 an Stelle 2. Stelle 1 fertig."
        << "Stelle 1 fertig."
        << "Bis Stelle 1 fertig." << false;
    QTest::newRow("Minsort 6 compare 20 < 30")
        << "Minsort" << 6 << "An Stelle 3 ist 20 kleiner als 30, neues Minimum. Durchgang ab Stelle 2."
        << QString() << QString() << false;
    QTest::newRow("Minsort 7 compare 10 < 20")
        << "Minsort" << 7 << "An Stelle 4 ist 10 kleiner als 20, neues Minimum." << QString() << QString()
        << false;
    QTest::newRow("Minsort 8 compare 40 < 10 no")
        << "Minsort" << 8 << "An Stelle 5 ist 40 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("Minsort 9 pass end, exchange 2 and 4")
        << "Minsort" << 9 << "Tausch von 30 an Stelle 2 und 10 an Stelle 4. Stelle 2 fertig."
        << "Stellen 1 und 2 fertig."
        << "Bis Stelle 2 fertig." << false;
    QTest::newRow("Minsort 10 compare 30 < 20 no")
        << "Minsort" << 10 << "An Stelle 4 ist 30 nicht kleiner als 20. Durchgang ab Stelle 3." << QString()
        << QString() << false;
    QTest::newRow("Minsort 11 compare 40 < 20 no")
        << "Minsort" << 11 << "An Stelle 5 ist 40 nicht kleiner als 20." << QString() << QString() << false;
    // The milestone names every final place, not only the one this pass made final.
    QTest::newRow("Minsort 12 pass end, no exchange")
        << "Minsort" << 12 << "Kein Tausch, 20 steht schon an Stelle 3. Stelle 3 fertig."
        << "Stellen 1 bis 3 fertig."
        << "Bis Stelle 3 fertig." << false;
    QTest::newRow("Minsort 13 compare 40 < 30 no")
        << "Minsort" << 13 << "An Stelle 5 ist 40 nicht kleiner als 30. Durchgang ab Stelle 4." << QString()
        << QString() << false;
    // The finish first: a listener who presses on at once has heard it.
    QTest::newRow("Minsort 14 pass end, no exchange, the last")
        << "Minsort" << 14 << "Minsort fertig nach 10 Vergleichsschritten. Kein Tausch."
        << "Minsort fertig nach 10 Vergleichsschritten." << QString() << true;
    QTest::newRow("Minsort 15 finished")
        << "Minsort" << 15 << "Minsort ist fertig, 10 Vergleichsschritte." << QString() << QString() << false;
    QTest::newRow("Bubblesort 0 before Init")
        << "Bubblesort" << 0 << "Bubblesort ist noch nicht gestartet." << QString() << QString() << false;
    // A pair is a place and its right neighbour.
    QTest::newRow("Bubblesort 1 compare 10 < 30, exchange 1 and 2")
        << "Bubblesort" << 1 << "Stelle 1, 30 größer als 10, Tausch." << QString() << QString() << false;
    QTest::newRow("Bubblesort 2 compare 40 < 30 no")
        << "Bubblesort" << 2 << "Stelle 2, 30 nicht größer als 40." << QString() << QString() << false;
    QTest::newRow("Bubblesort 3 compare 20 < 40, exchange 3 and 4")
        << "Bubblesort" << 3 << "Stelle 3, 40 größer als 20, Tausch." << QString() << QString() << false;
    QTest::newRow("Bubblesort 4 pass end")
        << "Bubblesort" << 4
        << "Durchgang fertig, 40 steht endgültig an Stelle 4. Nächster Durchgang bis Stelle 3."
        << "Stelle 4 fertig."
        << "Ab Stelle 4 fertig." << false;
    QTest::newRow("Bubblesort 5 compare 30 < 10 no")
        << "Bubblesort" << 5 << "Stelle 1, 10 nicht größer als 30." << QString() << QString() << false;
    QTest::newRow("Bubblesort 6 compare 20 < 30, exchange 2 and 3")
        << "Bubblesort" << 6 << "Stelle 2, 30 größer als 20, Tausch." << QString() << QString() << false;
    // Every final place, the ones of the passes before included.
    QTest::newRow("Bubblesort 7 pass end")
        << "Bubblesort" << 7
        << "Durchgang fertig, 30 steht endgültig an Stelle 3. Nächster Durchgang bis Stelle 2."
        << "Stellen 3 und 4 fertig."
        << "Ab Stelle 3 fertig." << false;
    QTest::newRow("Bubblesort 8 compare 20 < 10 no")
        << "Bubblesort" << 8 << "Stelle 1, 10 nicht größer als 20." << QString() << QString() << false;
    QTest::newRow("Bubblesort 9 pass end, the last")
        << "Bubblesort" << 9
        << "Bubblesort fertig nach 9 Vergleichsschritten. Durchgang fertig, 20 steht endgültig an Stelle 2."
        << "Bubblesort fertig nach 9 Vergleichsschritten." << QString() << true;
    QTest::newRow("Bubblesort 10 finished")
        << "Bubblesort" << 10 << "Bubblesort ist fertig, 9 Vergleichsschritte." << QString() << QString()
        << false;
    QTest::newRow("Bubblesort 11 finished again")
        << "Bubblesort" << 11 << "Bubblesort ist fertig, 9 Vergleichsschritte." << QString() << QString()
        << false;
    QTest::newRow("Quicksort 0 before Init")
        << "Quicksort" << 0 << "Quicksort ist noch nicht gestartet." << QString() << QString() << false;
    // A range just taken compares at its ends; its values are the chart's to tell.
    QTest::newRow("Quicksort 1 takes 1..5, exchange 1 and 5")
        << "Quicksort" << 1 << "Bereich 1 bis 5, Pivot 40. Tausch der Enden." << QString() << QString()
        << false;
    QTest::newRow("Quicksort 2 10 < 40, left index moves")
        << "Quicksort" << 2 << "Links 10 kleiner, weiter." << QString() << QString() << false;
    // Which parts joined the queue and from which place, the right one first.
    QTest::newRow("Quicksort 3 exchange 3 and 4, push 4..5 and 1..3")
        << "Quicksort" << 3 << "Beide stoppen, Tausch. 4 bis 5 und 1 bis 3 warten ab Platz 1."
        << "Bereich 1 bis 5 geteilt in 1 bis 3 und 4 bis 5."
        << "Bereich 1 bis 5 geteilt." << false;
    QTest::newRow("Quicksort 4 takes 4..5, 50 > 40, right index moves")
        << "Quicksort" << 4 << "Bereich 4 bis 5, Pivot 40. Links stoppt bei 40, rechts weiter." << QString()
        << QString() << false;
    QTest::newRow("Quicksort 5 4 exchanged with itself, nothing pushed")
        << "Quicksort" << 5 << "Tausch mit sich selbst. Geteilt, beide fertig."
        << "Bereich 4 bis 5 geteilt, Stellen 4 und 5 fertig."
        << "Stellen 4 und 5 fertig." << false;
    QTest::newRow("Quicksort 6 takes 1..3, 20 > 10, right index moves")
        << "Quicksort" << 6 << "Bereich 1 bis 3, Pivot 10. Links stoppt bei 30, rechts weiter." << QString()
        << QString() << false;
    // The left index's stop has been told with its value.
    QTest::newRow("Quicksort 7 exchange 1 and 2, push 2..3")
        << "Quicksort" << 7 << "Tausch mit 10. 2 bis 3 wartet an Platz 1."
        << "Bereich 1 bis 3 geteilt, Stelle 1 fertig."
        << "Stelle 1 fertig." << false;
    QTest::newRow("Quicksort 8 takes 2..3, exchange, nothing pushed")
        << "Quicksort" << 8
        << "Quicksort fertig nach 8 Vergleichsschritten. Bereich 2 bis 3, Pivot 30. Tausch, beide fertig."
        << "Quicksort fertig nach 8 Vergleichsschritten." << QString() << true;
    QTest::newRow("Quicksort 9 queue empty")
        << "Quicksort" << 9 << "Quicksort ist fertig, 8 Vergleichsschritte." << QString() << QString()
        << false;

    QTest::newRow("Quicksort crossing 3, the right index passes the left one")
        << "Quicksort crossing" << 3
        << "Links stoppt bei 50. Rechts 50 größer, weiter. Gekreuzt, rechts jetzt 2." << QString()
        << QString() << false;
    QTest::newRow("Quicksort crossing 4, the range is only closed")
        << "Quicksort crossing" << 4 << "Geteilt, 3 bis 4 und 1 bis 2 warten ab Platz 1."
        << "Bereich 1 bis 4 geteilt in 1 bis 2 und 3 bis 4."
        << "Bereich 1 bis 4 geteilt." << false;
}

void TestSentences::eachTraceStepIsToldExactly()
{
    QFETCH(QString, algorithm);
    QFETCH(int, step);
    QFETCH(QString, sentence);
    QFETCH(QString, milestone);
    QFETCH(QString, shortMilestone);
    QFETCH(bool, finished);

    const StepStory story = storyOfStep(algorithm, step);

    QCOMPARE(story.sentence, sentence);
    QCOMPARE(story.milestone, milestone);
    QCOMPARE(story.shortMilestone, shortMilestone);
    QCOMPARE(story.finished, finished);
}

void TestSentences::wholeRunTellsItsFinishOnce_data()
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
void TestSentences::wholeRunTellsItsFinishOnce()
{
    QFETCH(QString, algorithm);
    QFETCH(int, count);
    QFETCH(int, finishingStep);
    QFETCH(int, comparisons);

    const WholeRun run = withSortType(visualiserNamed(algorithm).value(), [count](auto type) {
        return wholeRun<typename decltype(type)::type>(count);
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

// A finished Minsort run of 100 values, then "Start / Neu" with 10: the steps pending then run inside
// the fill, on the old run, with ItemCount already 10.
void TestSentences::stepsInsideTheFillOfASmallerRunSayFinished()
{
    Fixture<TMinsort> fixture(7u);
    TMinsort &sorter = *fixture.sorter;
    sorter.Init();
    while (!sorter.Finished())
        sorter.Step();
    ItemCount = 10;
    QStringList told;
    Listener listener;
    for (int pending = 0; pending < 2; ++pending)
        QMetaObject::invokeMethod(
            sorter.Panel.data(), [&] { told << listener.step(sorter).sentence; }, Qt::QueuedConnection);
    sorter.Init();

    QCOMPARE(told, QStringList(2, QStringLiteral("Minsort ist fertig, 4950 Vergleichsschritte.")));
}

void TestSentences::startSaysModeAndCount_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<QString>("text");

    QTest::newRow("1 Minsort") << 1 << 100 << "Minsort, 100 neue Werte.";
    QTest::newRow("3 Quicksort") << 3 << 10 << "Quicksort, 10 neue Werte.";
    QTest::newRow("5 Minsort and Bubblesort")
        << 5 << 100 << "Vergleich von Minsort und Bubblesort, je 100 neue Werte.";
    QTest::newRow("7 Bubblesort and Quicksort")
        << 7 << 40 << "Vergleich von Bubblesort und Quicksort, je 40 neue Werte.";
    QTest::newRow("4 separator line") << 4 << 100 << "Kein Sortierverfahren gewählt.";
    QTest::newRow("0 no item selected") << 0 << 100 << "Kein Sortierverfahren gewählt.";
}

void TestSentences::startSaysModeAndCount()
{
    QFETCH(int, mode);
    QFETCH(int, itemCount);
    QFETCH(QString, text);

    QCOMPARE(narrateStart(layoutOf(mode), itemCount), text);
}

void TestSentences::barNamesItsColourAndMeaning_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");

    QTest::newRow("Minsort new minimum")
        << "Minsort" << 1 << 2 << "Stelle 2 mit 10, rot, kleinster Wert bisher";
    QTest::newRow("Minsort scan bar")
        << "Minsort" << 1 << 3 << "Stelle 3 mit 20, grün, wird als Nächstes verglichen";
    // A pass end draws no bar green: the next bar to compare is still black.
    QTest::newRow("Minsort scan bar at a pass start")
        << "Minsort" << 5 << 3 << "Stelle 3 mit 20, schwarz, wird als Nächstes verglichen";
    QTest::newRow("Minsort plain bar") << "Minsort" << 1 << 1 << "Stelle 1 mit 30";
    QTest::newRow("Minsort final place") << "Minsort" << 5 << 1 << "Stelle 1 mit 10, blau, fertig";
    QTest::newRow("Minsort place that is the minimum so far")
        << "Minsort" << 5 << 2 << "Stelle 2 mit 30, schwarz, kleinster Wert bisher";
    QTest::newRow("Minsort last bar, sorted") << "Minsort" << 14 << 5 << "Stelle 5 mit 40, schwarz, fertig";
    QTest::newRow("Bubblesort carried value")
        << "Bubblesort" << 2 << 3 << "Stelle 3 mit 40, rot, wird nach rechts getragen";
    QTest::newRow("Bubblesort final part") << "Bubblesort" << 4 << 4 << "Stelle 4 mit 40, rot, fertig";
    QTest::newRow("Bubblesort plain bar") << "Bubblesort" << 2 << 1 << "Stelle 1 mit 10";
    QTest::newRow("Bubblesort first bar, sorted")
        << "Bubblesort" << 10 << 1 << "Stelle 1 mit 10, rot, fertig";
    QTest::newRow("Quicksort left index") << "Quicksort" << 2 << 3 << "Stelle 3 mit 40, rot, linker Index";
    QTest::newRow("Quicksort right index") << "Quicksort" << 2 << 4 << "Stelle 4 mit 20, blau, rechter Index";
    QTest::newRow("Quicksort both indexes")
        << "Quicksort" << 4 << 4 << "Stelle 4 mit 40, blau, linker und rechter Index";
    // Once the range is split its indexes stand for nothing, though their colours stay.
    QTest::newRow("Quicksort old left index on a final place, split")
        << "Quicksort" << 5 << 5 << "Stelle 5 mit 50, rot, fertig";
    QTest::newRow("Quicksort old right index in a waiting range, split")
        << "Quicksort" << 3 << 3 << "Stelle 3 mit 20, blau";
    QTest::newRow("Quicksort final place") << "Quicksort" << 5 << 4 << "Stelle 4 mit 40, schwarz, fertig";
    QTest::newRow("Quicksort sorted, old index colour")
        << "Quicksort" << 8 << 2 << "Stelle 2 mit 20, blau, fertig";
}

// The colour is read off the panel's picture at the bar's foot.
void TestSentences::barNamesItsColourAndMeaning()
{
    QFETCH(QString, algorithm);
    QFETCH(int, steps);
    QFETCH(int, position);
    QFETCH(QString, name);

    const QString told =
        afterSteps(algorithm, steps, [position](const auto &sorter, const Listener &listener) {
            return barName(sorter, position,
                           sorter.Panel->picture().pixelColor(BarPitch * position, sorter.Baseline - 1),
                           listener.view());
        });
    QCOMPARE(told, name);
}

void TestSentences::chartSummaryTellsWhereTheRunStands_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("summary");

    QTest::newRow("Minsort before Init") << "Minsort" << -1 << "Minsort, noch nicht gestartet.";
    // Init draws every bar black: the colours the panel shows, not the ones the bars stand for.
    QTest::newRow("Minsort fresh") << "Minsort" << 0
                                   << "Minsort, 5 Werte, noch keine Stelle fertig, Durchgang ab Stelle 1, "
                                      "Minimum bisher Stelle 1 mit 30, "
                                      "als Nächstes Stelle 2 mit 10.";
    QTest::newRow("Minsort pass start, the next bar still black")
        << "Minsort" << 5
        << "Minsort, 5 Werte, Stelle 1 fertig, Durchgang ab Stelle 2, Minimum bisher Stelle 2 mit 30, als "
           "Nächstes Stelle 3 mit 20.";
    QTest::newRow("Minsort pass 2") << "Minsort" << 7
                                    << "Minsort, 5 Werte, Stelle 1 fertig, Durchgang ab Stelle 2, Minimum "
                                       "bisher Stelle 4 mit 10, rot, als "
                                       "Nächstes Stelle 5 mit 40, grün.";
    QTest::newRow("Minsort end of pass 2") << "Minsort" << 8
                                           << "Minsort, 5 Werte, Stelle 1 fertig, Durchgang ab Stelle 2, "
                                              "Minimum bisher Stelle 4 mit 10, rot, als "
                                              "Nächstes das Ende des Durchgangs.";
    QTest::newRow("Minsort sorted") << "Minsort" << 14
                                    << "Minsort, 5 Werte, fertig sortiert, 10 Vergleichsschritte.";
    QTest::newRow("Bubblesort before Init") << "Bubblesort" << -1 << "Bubblesort, noch nicht gestartet.";
    QTest::newRow("Bubblesort pass 1")
        << "Bubblesort" << 2
        << "Bubblesort, 4 Werte, noch keine Stelle fertig, Durchgang bis Stelle 4, nach rechts getragen wird "
           "Stelle 3 mit 40, rot, als Nächstes Stellen 3 und 4.";
    QTest::newRow("Bubblesort pass 2 begins")
        << "Bubblesort" << 4
        << "Bubblesort, 4 Werte, Stelle 4 fertig, Durchgang bis Stelle 3, als Nächstes Stellen 1 und 2.";
    QTest::newRow("Bubblesort end of pass 2")
        << "Bubblesort" << 6
        << "Bubblesort, 4 Werte, Stelle 4 fertig, Durchgang bis Stelle 3, nach rechts getragen wird Stelle 3 "
           "mit 30, rot, als Nächstes das Ende des Durchgangs.";
    QTest::newRow("Bubblesort sorted")
        << "Bubblesort" << 9 << "Bubblesort, 4 Werte, fertig sortiert, 9 Vergleichsschritte.";
    QTest::newRow("Quicksort before Init") << "Quicksort" << -1 << "Quicksort, noch nicht gestartet.";
    QTest::newRow("Quicksort fresh") << "Quicksort" << 0
                                     << "Quicksort, 5 Werte, keine Stelle fertig, es wartet Bereich 1 bis 5.";
    QTest::newRow("Quicksort partitioning 1..5, what the indexes passed")
        << "Quicksort" << 2
        << "Quicksort, 5 Werte, keine Stelle fertig, Bereich 1 bis 5 wird geteilt, Pivot 40, links an Stelle "
           "3 "
           "mit 40, rot, rechts an Stelle 4 mit 20, blau, bis Stelle 2 höchstens 40, ab Stelle 5 mindestens "
           "40, kein Bereich wartet.";
    // Every waiting range in queue order, the next first, and what the split keeps to.
    QTest::newRow("Quicksort split 1..5, two ranges waiting")
        << "Quicksort" << 3
        << "Quicksort, 5 Werte, keine Stelle fertig, Bereich 1 bis 5 zuletzt geteilt, bis Stelle 3 höchstens "
           "40, ab Stelle 4 mindestens 40, es warten 2 Bereiche, zuerst 4 bis 5, dann 1 bis 3.";
    // Both indexes on one bar: one bar, one colour.
    QTest::newRow("Quicksort partitioning 4..5, both indexes on one bar")
        << "Quicksort" << 4
        << "Quicksort, 5 Werte, keine Stelle fertig, Bereich 4 bis 5 wird geteilt, Pivot 40, beide Indizes "
           "an "
           "Stelle 4 mit 40, blau, ab Stelle 5 mindestens 40, es wartet Bereich 1 bis 3.";
    QTest::newRow("Quicksort between ranges") << "Quicksort" << 5
                                              << "Quicksort, 5 Werte, 2 Stellen fertig, Bereich 4 bis 5 "
                                                 "zuletzt geteilt, ab Stelle 5 mindestens 40, "
                                                 "es wartet Bereich 1 bis 3.";
    QTest::newRow("Quicksort sorted, still counting")
        << "Quicksort" << 10 << "Quicksort, 5 Werte, fertig sortiert, 8 Vergleichsschritte.";
}

void TestSentences::chartSummaryTellsWhereTheRunStands()
{
    QFETCH(QString, algorithm);
    QFETCH(int, steps);
    QFETCH(QString, summary);

    QCOMPARE(afterSteps(algorithm, steps,
                        [](const auto &sorter, const Listener &listener) {
                            return chartSummary(sorter, listener.view());
                        }),
             summary);
}

void TestSentences::typedSizeIsToldAsTheFieldTookIt_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("said");

    QTest::newRow("too small") << "5"
                               << "5 ist zu klein, Feldgröße 10.";
    QTest::newRow("too large") << "500"
                               << "500 ist zu groß, Feldgröße 100.";
    QTest::newRow("in range") << "50"
                              << "";
    QTest::newRow("a limit") << "10"
                             << "";
    QTest::newRow("leading zeros") << "007"
                                   << "7 ist zu klein, Feldgröße 10.";
    QTest::newRow("zeros before a number in range") << "0100"
                                                    << "";
    QTest::newRow("plus sign") << "+200"
                               << "200 ist zu groß, Feldgröße 100.";
    QTest::newRow("negative") << "-3"
                              << "-3 ist zu klein, Feldgröße 10.";
    QTest::newRow("minus zero") << "-0"
                                << "0 ist zu klein, Feldgröße 10.";
    QTest::newRow("beyond any int") << "99999999999999999999"
                                    << "99999999999999999999 ist zu groß, Feldgröße 100.";
    QTest::newRow("below any int") << "-99999999999999999999"
                                   << "-99999999999999999999 ist zu klein, Feldgröße 10.";
    QTest::newRow("a letter after a small number") << "5a"
                                                   << "5a ist keine Zahl. 5 ist zu klein, Feldgröße 10.";
    QTest::newRow("a letter after a number in range") << "50a"
                                                      << "50a ist keine Zahl, Feldgröße 50.";
    QTest::newRow("no number") << "abc"
                               << "abc ist keine Zahl, Feldgröße 100.";
}

// Typed as a user types, into the whole field, which held 100.
void TestSentences::typedSizeIsToldAsTheFieldTookIt()
{
    QFETCH(QString, keys);
    QFETCH(QString, said);

    QWidget window;
    auto *field = new BoundedSpinBox(&window);
    field->setRange(10, 100);
    field->setSingleStep(10);
    field->setValue(100);
    window.show();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
    field->interpretText();

    QCOMPARE(sizeCorrection(field->takeEntry()), said);
    QCOMPARE(field->takeEntry().typed, QString());
}

void TestSentences::speakingTimeIsEspeaksGermanVoice_data()
{
    QTest::addColumn<QString>("text");
    // What espeak-ng took: `espeak-ng -v de -w FILE TEXT`, then `soxi -D FILE`.
    QTest::addColumn<double>("seconds");
    QTest::newRow("a place") << "Stelle 31 fertig." << 1.90;
    QTest::newRow("a named place") << "Minsort: Stelle 76 fertig." << 2.84;
    QTest::newRow("a carried value") << "288 steht an Stelle 17." << 3.25;
    QTest::newRow("a split") << "Quicksort: 24 bis 85 geteilt in 24 bis 80 und 81 bis 85." << 7.87;
    QTest::newRow("a comparison") << "Stelle 75: 43 ist nicht kleiner als das Minimum 320." << 5.63;
    QTest::newRow("a finish with thousands")
        << "Minsort fertig: 4557 Vergleichsschritte. Automatisch aus." << 5.98;
}

// The pace of automatic stepping rests on this estimate: within 0.6 s of what espeak-ng takes, the
// largest error over the sentences it was fitted to.
void TestSentences::speakingTimeIsEspeaksGermanVoice()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);

    const double estimate = double(speakingTime(text).count()) / 1000.0;
    QVERIFY2(std::abs(estimate - seconds) <= 0.6,
             qPrintable(QStringLiteral("%1 s for %2 s").arg(estimate).arg(seconds)));
}

QTEST_MAIN(TestSentences)
#include "tst_sentences.moc"
