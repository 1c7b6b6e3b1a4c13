// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/narration.h"
#include "test_support.h"

#include <QTest>

using namespace test;

namespace {

// The start values of the three worked traces.
const QVector<int> MinsortTrace{30, 10, 20, 10, 40};
// Four values need passes of 3, 2 and 1 comparisons, each followed by a step for the pass end, so
// this trace finishes on step 9.
const QVector<int> BubblesortTrace{30, 10, 40, 20};
// The middle position 3 supplies the first pivot, 40. The trace divides 1..5 into 4..5 and 1..3,
// later leaves 2..3, and finishes on step 8.
const QVector<int> QuicksortTrace{50, 10, 40, 20, 30};

// The visualiser after `steps` steps of its trace (none at all, not even Init, for -1), handed to
// `ask` while its window is still there.
template <typename Sorter, typename Ask>
auto afterTraceSteps(const QVector<int> &values, int steps, Ask &&ask)
{
    // The sorter and its window end with this function. The plain auto return type hands the
    // answer back by value, so `ask` must return something that does not point into the sorter.
    Fixture<Sorter> fixture(7u);
    if (steps >= 0) {
        initWith(*fixture.sorter, values);
        for (int i = 0; i < steps; ++i)
            fixture.sorter->Step();
    }
    return ask(*fixture.sorter);
}

// Chooses the sorter type from the name in a data row. Since auto allows a single return type,
// `ask` must give the same type for all three sorters. Any name other than the two tested runs
// Minsort.
template <typename Ask> auto afterSteps(const QString &algorithm, int steps, Ask &&ask)
{
    if (algorithm == QLatin1String("Bubblesort"))
        return afterTraceSteps<TBubblesort>(BubblesortTrace, steps, ask);
    if (algorithm == QLatin1String("Quicksort"))
        return afterTraceSteps<TQuicksort>(QuicksortTrace, steps, ask);
    return afterTraceSteps<TMinsort>(MinsortTrace, steps, ask);
}

// Step `step` of the trace (step 0: one before the first Init), as the screen-reader code tells it.
StepStory storyOfStep(const QString &algorithm, int step)
{
    // Stops one step short, so that the wanted step runs under observation: for step 3, two steps
    // pass silently and the third is narrated. Step 0 passes -1, so Step() is called on a sorter
    // that was never initialised.
    return afterSteps(algorithm, step - 1, [](auto &sorter) {
        // Step() changes the sorter in place, so the old state must be captured first.
        // narrateStep() needs both states to tell what was compared or exchanged.
        const auto was = before(sorter);
        sorter.Step();
        return narrateStep(was, sorter);
    });
}

// What the stories of a whole run, from Init to two steps past its finish, came to.
struct WholeRun {
    // The steps told as the ones that finished the sort, and the milestone of the last of them.
    QList<int> finishingSteps;
    // Stays empty if no step is ever told as the finishing one.
    QString finish;
    // The step after which the visualiser itself first counts as finished.
    int finishedAfter = 0;
    // Counts milestones over the whole run, including the two steps after the finish, so a stray
    // one there would also spoil the total.
    int milestones = 0;
    // Steps whose sentence came out empty; a complete narration leaves this at 0.
    int untold = 0;
    // The steps after that one: their sentences, and whether any had a milestone.
    QStringList afterwards;
    // Once true it stays true, whichever of the later steps had the milestone.
    bool milestoneAfterwards = false;
};

// Runs one sorter on `count` values and records separately what the narration claims and what the
// sorter itself reports, so that the test can hold one against the other. It ends when two steps
// beyond the finish have been told.
template <typename Sorter> WholeRun wholeRun(int count)
{
    Fixture<Sorter> fixture(7u);
    Sorter &sorter = *fixture.sorter;
    initWithPattern(sorter, count, QStringLiteral("random"));
    WholeRun run;
    // Well above the 5051 steps that the longest runs of fixed length need, the two extra ones
    // included. It ends the loop for a sorter that never finishes; `afterwards` then holds fewer
    // than two sentences and the test fails.
    constexpr int enoughSteps = 10000;
    for (int step = 1; run.afterwards.size() < 2 && step < enoughSteps; ++step) {
        // Read before the step, because the finishing step itself must not count as one of the
        // later ones. There this is false while Finished() is true afterwards; from the next step
        // on both are true.
        const bool wasFinished = sorter.Finished();
        const auto was = before(sorter);
        sorter.Step();
        const StepStory story = narrateStep(was, sorter);
        run.untold += story.sentence.isEmpty() ? 1 : 0;
        run.milestones += story.milestone.isEmpty() ? 0 : 1;
        // Takes the narration's own word for it, regardless of Finished(). A finish told twice or
        // too early therefore shows up as an extra or wrong entry in the list.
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

// Looks for each word anywhere in the text, in any order. An empty list checks nothing, so callers
// must test for an expected empty text themselves. A miss marks the test as failed but returns
// only from this helper, and the calling test goes on to its next line.
void verifyNames(const QString &text, const QStringList &words)
{
    for (const QString &word : words)
        QVERIFY2(text.contains(word),
                 qPrintable(QStringLiteral("\"%1\" does not name \"%2\"").arg(text, word)));
}

} // namespace

// Checks the German texts made for a screen reader: the story of a step, the start, a single bar,
// the whole chart and a corrected size. Most tests bring a fresh sorter to a given step of one of
// the three traces and compare what is said there. Step rows name the essential words and leave
// the rest of the sentence free, while the other tables fix the complete text. The traces are
// short enough to follow by hand, and positions count from 1.
class TestNarration : public QObject {
    Q_OBJECT

private slots:
    void eachTraceStepIsToldTruly_data();
    void eachTraceStepIsToldTruly();
    void wholeRunTellsItsFinishOnce_data();
    void wholeRunTellsItsFinishOnce();
    void longQueueIsToldByItsNewRanges();
    void stepsInsideTheFillOfASmallerRunSayFinished();
    void startSaysModeAndCount_data();
    void startSaysModeAndCount();
    void barNamesItsColourAndMeaning_data();
    void barNamesItsColourAndMeaning();
    void chartSummaryTellsWhereTheRunStands_data();
    void chartSummaryTellsWhereTheRunStands();
    void sizeCorrectionSaysWhatTheFieldHeld_data();
    void sizeCorrectionSaysWhatTheFieldHeld();
};

void TestNarration::eachTraceStepIsToldTruly_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("step");
    // What the sentence must name: positions, values and the decision.
    QTest::addColumn<QStringList>("words");
    // What the milestone must name; none where the step has no milestone.
    QTest::addColumn<QStringList>("milestone");
    QTest::addColumn<bool>("finished");

    const QString minsort = QStringLiteral("Minsort");
    const QString bubblesort = QStringLiteral("Bubblesort");
    const QString quicksort = QStringLiteral("Quicksort");
    // Marks rows that must have no milestone at all, not merely one whose content is of no
    // interest.
    const QStringList none{};

    QTest::newRow("Minsort before Init") << minsort << 0 << QStringList{"nicht gestartet"} << none << false;
    QTest::newRow("Minsort 1 compare 10 < 30")
        << minsort << 1 << QStringList{"Stelle 2", "10", "ist kleiner", "30", "neues Minimum"} << none
        << false;
    QTest::newRow("Minsort 2 compare 20 < 10 no")
        << minsort << 2 << QStringList{"Stelle 3", "20", "nicht kleiner", "10"} << none << false;
    // Equal values do not replace the minimum, so it stays at position 2. That is why step 5
    // exchanges with position 2 and not with 4.
    QTest::newRow("Minsort 3 compare 10 < 10 no")
        << minsort << 3 << QStringList{"Stelle 4", "10", "nicht kleiner"} << none << false;
    QTest::newRow("Minsort 4 compare 40 < 10 no")
        << minsort << 4 << QStringList{"Stelle 5", "40", "nicht kleiner", "10"} << none << false;
    // The pass end is a step of its own and performs the exchange. The values are then 10, 30, 20,
    // 10, 40.
    QTest::newRow("Minsort 5 pass end, exchange 1 and 2")
        << minsort << 5
        << QStringList{"Tausch", "10 von Stelle 2", "an Stelle 1", "30", "Stelle 1 ist fertig"}
        << QStringList{"Stelle 1 fertig"} << false;
    // The second pass starts with the 30 at position 2 as its minimum, which was moved there by
    // the exchange just before.
    QTest::newRow("Minsort 6 compare 20 < 30")
        << minsort << 6 << QStringList{"Stelle 3", "20", "ist kleiner", "30", "neues Minimum"} << none
        << false;
    QTest::newRow("Minsort 7 compare 10 < 20")
        << minsort << 7 << QStringList{"Stelle 4", "10", "ist kleiner", "20", "neues Minimum"} << none
        << false;
    QTest::newRow("Minsort 8 compare 40 < 10 no")
        << minsort << 8 << QStringList{"Stelle 5", "40", "nicht kleiner", "10"} << none << false;
    // The minimum was found twice in this pass, first 20 and then the 10 at position 4; only the
    // latter is exchanged. The values are now 10, 10, 20, 30, 40, already in order, yet the
    // remaining passes still run.
    QTest::newRow("Minsort 9 pass end, exchange 2 and 4")
        << minsort << 9
        << QStringList{"Tausch", "10 von Stelle 4", "an Stelle 2", "30 an Stelle 4", "Stelle 2 ist fertig"}
        << QStringList{"Stelle 2 fertig"} << false;
    QTest::newRow("Minsort 10 compare 30 < 20 no")
        << minsort << 10 << QStringList{"Stelle 4", "30", "nicht kleiner", "20"} << none << false;
    QTest::newRow("Minsort 11 compare 40 < 20 no")
        << minsort << 11 << QStringList{"Stelle 5", "40", "nicht kleiner", "20"} << none << false;
    QTest::newRow("Minsort 12 pass end, no exchange")
        << minsort << 12 << QStringList{"Kein Tausch", "20", "Stelle 3 ist fertig"}
        << QStringList{"Stelle 3 fertig"} << false;
    QTest::newRow("Minsort 13 compare 40 < 30 no")
        << minsort << 13 << QStringList{"Stelle 5", "40", "nicht kleiner", "30"} << none << false;
    // Settling position 4 leaves position 5 with the largest value, so no fifth pass follows. Of
    // the 14 steps, 4 were pass ends, which Minsort does not count as comparisons: 14 - 4 = 10.
    QTest::newRow("Minsort 14 pass end, no exchange, the last")
        << minsort << 14
        << QStringList{"Kein Tausch", "30", "Stelle 4 ist fertig", "Minsort fertig: 10 Vergleiche"}
        << QStringList{"Minsort fertig: 10 Vergleiche"} << true;
    // A step after the finish repeats the result in its sentence, but is neither a milestone nor
    // told as finishing, because both belong to the step that ended the sort.
    QTest::newRow("Minsort 15 finished")
        << minsort << 15 << QStringList{"Minsort ist fertig: 10 Vergleiche"} << none << false;

    QTest::newRow("Bubblesort before Init")
        << bubblesort << 0 << QStringList{"nicht gestartet"} << none << false;
    // Comparison and exchange happen in one step here, unlike in Minsort. The values become 10,
    // 30, 40, 20.
    QTest::newRow("Bubblesort 1 compare 10 < 30, exchange 1 and 2")
        << bubblesort << 1 << QStringList{"Stelle 1 und 2", "30", "ist größer", "10", "getauscht"} << none
        << false;
    QTest::newRow("Bubblesort 2 compare 40 < 30 no")
        << bubblesort << 2 << QStringList{"Stelle 2 und 3", "30", "nicht größer", "40", "kein Tausch"} << none
        << false;
    QTest::newRow("Bubblesort 3 compare 20 < 40, exchange 3 and 4")
        << bubblesort << 3 << QStringList{"Stelle 3 und 4", "40", "ist größer", "20", "getauscht"} << none
        << false;
    // The first pass has carried 40 to the end, giving 10, 30, 20, 40. The next pass stops one
    // place earlier.
    QTest::newRow("Bubblesort 4 pass end")
        << bubblesort << 4 << QStringList{"Durchgang fertig", "40", "Stelle 4"}
        << QStringList{"40 steht an Stelle 4"} << false;
    QTest::newRow("Bubblesort 5 compare 30 < 10 no")
        << bubblesort << 5 << QStringList{"Stelle 1 und 2", "10", "nicht größer", "30", "kein Tausch"} << none
        << false;
    QTest::newRow("Bubblesort 6 compare 20 < 30, exchange 2 and 3")
        << bubblesort << 6 << QStringList{"Stelle 2 und 3", "30", "ist größer", "20", "getauscht"} << none
        << false;
    QTest::newRow("Bubblesort 7 pass end")
        << bubblesort << 7 << QStringList{"Durchgang fertig", "30", "Stelle 3"}
        << QStringList{"30 steht an Stelle 3"} << false;
    QTest::newRow("Bubblesort 8 compare 20 < 10 no")
        << bubblesort << 8 << QStringList{"Stelle 1 und 2", "10", "nicht größer", "20", "kein Tausch"} << none
        << false;
    // Placing 20 at position 2 also settles position 1. The count is 9 although only 6 pairs were
    // compared, since Bubblesort's counter includes the 3 pass ends.
    QTest::newRow("Bubblesort 9 pass end, the last")
        << bubblesort << 9
        << QStringList{"Durchgang fertig", "20", "Stelle 2", "Bubblesort fertig: 9 Vergleiche"}
        << QStringList{"Bubblesort fertig: 9 Vergleiche"} << true;
    QTest::newRow("Bubblesort 10 finished")
        << bubblesort << 10 << QStringList{"Bubblesort ist fertig: 9 Vergleiche"} << none << false;
    // A second step past the finish shows that the count stays at 9 instead of growing with
    // further steps.
    QTest::newRow("Bubblesort 11 finished")
        << bubblesort << 11 << QStringList{"Bubblesort ist fertig: 9 Vergleiche"} << none << false;

    QTest::newRow("Quicksort before Init")
        << quicksort << 0 << QStringList{"nicht gestartet"} << none << false;
    // Taking a range and the first exchange fall into one step. The middle of 1..5 is 3, with
    // pivot 40; the left index stops at 50 and the right one at 30, so these two change places:
    // 30, 10, 40, 20, 50.
    QTest::newRow("Quicksort 1 takes 1..5, exchange 1 and 5")
        << quicksort << 1
        << QStringList{"Bereich 1 bis 5", "Pivot 40 von Stelle 3", "Tausch", "50 von Stelle 1",
                       "30 von Stelle 5"}
        << none << false;
    QTest::newRow("Quicksort 2 10 < 40, left index moves")
        << quicksort << 2 << QStringList{"Links Stelle 2", "10", "ist kleiner", "40"} << none << false;
    // The pivot itself moves to position 4, giving 30, 10, 20, 40, 50. The new ranges are named in
    // the order in which they are taken later: 4..5 on step 4, then 1..3 on step 6.
    QTest::newRow("Quicksort 3 exchange 3 and 4, push 4..5 and 1..3")
        << quicksort << 3
        << QStringList{"Tausch", "40 von Stelle 3", "20 von Stelle 4", "Geteilt", "4 bis 5 und 1 bis 3"}
        << QStringList{"geteilt", "2 Bereiche warten"} << false;
    // The middle of an even range is rounded down: 4 + 5 = 9, halved to 4.
    QTest::newRow("Quicksort 4 takes 4..5, 50 > 40, right index moves")
        << quicksort << 4
        << QStringList{"Bereich 4 bis 5", "Pivot 40 von Stelle 4", "Rechts Stelle 5", "50", "ist größer"}
        << none << false;
    // Both indexes have met at position 4, so the exchange changes nothing. What remains beside it
    // is the single position 5, and a range of one value is not queued; only 1..3 is left waiting.
    QTest::newRow("Quicksort 5 position 4 exchanged with itself, nothing pushed")
        << quicksort << 5 << QStringList{"Stelle 4", "40", "sich selbst", "Geteilt", "Bereich 1 bis 3 wartet"}
        << QStringList{"geteilt", "1 Bereich wartet"} << false;
    QTest::newRow("Quicksort 6 takes 1..3, 20 > 10, right index moves")
        << quicksort << 6
        << QStringList{"Bereich 1 bis 3", "Pivot 10 von Stelle 2", "Rechts Stelle 3", "20", "ist größer"}
        << none << false;
    // After the exchange the values in 1..3 are 10, 30, 20. Position 1 stands alone and is not
    // queued, so 2..3 is the one new range.
    QTest::newRow("Quicksort 7 exchange 1 and 2, push 2..3")
        << quicksort << 7
        << QStringList{"Tausch", "30 von Stelle 1", "10 von Stelle 2", "Geteilt", "Bereich 2 bis 3 wartet"}
        << QStringList{"geteilt", "1 Bereich wartet"} << false;
    // One step takes the range, exchanges and ends the sort: both sides are single values and the
    // queue is empty. The sentence must therefore contain the split as well as the finish, while
    // the milestone speaks of the finish.
    QTest::newRow("Quicksort 8 takes 2..3, exchange 2 and 3, nothing pushed")
        << quicksort << 8 << QStringList{"Bereich 2 bis 3",
                                         "Pivot 30 von Stelle 2",
                                         "Tausch",
                                         "30 von Stelle 2",
                                         "20 von Stelle 3",
                                         "kein Bereich wartet",
                                         "Quicksort fertig: 8 Vergleiche"}
        << QStringList{"Quicksort fertig: 8 Vergleiche"} << true;
    // Quicksort counts every step, even one that finds the queue empty. The finish was told with 8
    // comparisons, and one step later the count is 9, whereas the counters of the other two sorts
    // stand still.
    QTest::newRow("Quicksort 9 queue empty")
        << quicksort << 9 << QStringList{"Quicksort ist fertig: 9 Vergleiche"} << none << false;
}

void TestNarration::eachTraceStepIsToldTruly()
{
    QFETCH(QString, algorithm);
    QFETCH(int, step);
    QFETCH(QStringList, words);
    QFETCH(QStringList, milestone);
    QFETCH(bool, finished);

    const StepStory story = storyOfStep(algorithm, step);

    verifyNames(story.sentence, words);
    // Needed beside verifyNames(), which accepts any text when the list is empty; without it an
    // unexpected milestone would pass unnoticed.
    QCOMPARE(story.milestone.isEmpty(), milestone.isEmpty());
    verifyNames(story.milestone, milestone);
    QCOMPARE(story.finished, finished);
}

void TestNarration::wholeRunTellsItsFinishOnce_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("count");
    // The step that leaves the sort finished, and the count it ends with; 0 for Quicksort, whose
    // steps depend on the data: the step that empties the queue, counting itself.
    QTest::addColumn<int>("finishingStep");
    QTest::addColumn<int>("comparisons");

    // For n values there are n(n-1)/2 comparisons and n-1 pass ends. With 10 values this gives 45
    // + 9 = 54 steps, with 100 values 4950 + 99 = 5049. Minsort reports the comparisons alone.
    QTest::newRow("Minsort 10") << "Minsort" << 10 << 54 << 45;
    QTest::newRow("Minsort 100") << "Minsort" << 100 << 5049 << 4950;
    // The same number of steps as Minsort, but the reported count equals it, since pass ends are
    // counted too.
    QTest::newRow("Bubblesort 10") << "Bubblesort" << 10 << 54 << 54;
    QTest::newRow("Bubblesort 100") << "Bubblesort" << 100 << 5049 << 5049;
    QTest::newRow("Quicksort 10") << "Quicksort" << 10 << 0 << 0;
    QTest::newRow("Quicksort 100") << "Quicksort" << 100 << 0 << 0;
}

// Automatic stepping speaks milestones only: the finish must come once, on the step that finishes,
// and never again however long stepping goes on; a single step later still says it is finished.
void TestNarration::wholeRunTellsItsFinishOnce()
{
    QFETCH(QString, algorithm);
    QFETCH(int, count);
    QFETCH(int, finishingStep);
    QFETCH(int, comparisons);

    const WholeRun run = algorithm == QLatin1String("Minsort")      ? wholeRun<TMinsort>(count)
                         : algorithm == QLatin1String("Bubblesort") ? wholeRun<TBubblesort>(count)
                                                                    : wholeRun<TQuicksort>(count);
    // The zeros are replaced by what the sorter itself reported. One number serves for both values
    // because each Quicksort step raises the count by one. The check before it rejects a run that
    // never finished, which would leave 0.
    if (finishingStep == 0) {
        QVERIFY(run.finishedAfter > 0);
        finishingStep = comparisons = run.finishedAfter;
    } else {
        // A pass end for each place but the last, the final one being the finish.
        QCOMPARE(run.milestones, count - 1);
    }

    QCOMPARE(run.finishedAfter, finishingStep);
    // Comparing with a list of one entry tests two things at once: the finish was told exactly
    // once, and on the right step.
    QCOMPARE(run.finishingSteps, QList<int>{finishingStep});
    QCOMPARE(run.finish, QStringLiteral("%1 fertig: %2 Vergleiche.").arg(algorithm).arg(comparisons));
    QCOMPARE(run.untold, 0);
    // Fewer than two sentences would mean that the run stopped at the step limit, which would make
    // the checks on them empty.
    QCOMPARE(run.afterwards.size(), 2);
    verifyNames(run.afterwards.join(QLatin1Char(' ')), {algorithm + QStringLiteral(" ist fertig")});
    QVERIFY(!run.milestoneAfterwards);
}

// Quicksort on 10..25 in order: each range's pivot is its middle value, at which both indexes meet, so
// the splits are 1..16 into 9..16 and 1..7, 9..16 into 13..16 and 9..11, then 1..7 into 5..7 and 1..3,
// with four ranges waiting.
void TestNarration::longQueueIsToldByItsNewRanges()
{
    Fixture<TQuicksort> fixture(7u);
    TQuicksort &sorter = *fixture.sorter;
    QVector<int> values(16);
    // Position p holds the value p + 9, so the 13 in the expected sentence is the value at
    // position 4, the middle of 1..7.
    std::iota(values.begin(), values.end(), 10);
    initWith(sorter, values);
    StepStory story;
    // The third split is the one of interest, so the loop ends right after it with `story` still
    // holding that step. Finished() keeps a run with too few splits from looping forever.
    for (int splits = 0; splits < 3 && !sorter.Finished();) {
        const Before<TQuicksort> was = before(sorter);
        sorter.Step();
        story = narrateStep(was, sorter);
        // Before the finish a Quicksort milestone stands for a split, so counting the non-empty
        // ones counts splits; steps that just move an index add nothing.
        splits += story.milestone.isEmpty() ? 0 : 1;
    }

    // Waiting at this point are 13..16, 9..11, 5..7 and 1..3. The sentence names the two new
    // ranges and gives the total, so its length does not grow with the queue.
    QCOMPARE(story.sentence,
             QStringLiteral("Beide Indizes halten an Stelle 4. Tausch: 13 mit sich selbst. Geteilt: "
                            "Stelle 4 ist fertig, neu: Bereiche 5 bis 7 und 1 bis 3, 4 Bereiche warten."));
    QCOMPARE(story.milestone, QStringLiteral("Quicksort: geteilt, 4 Bereiche warten."));
}

// A finished Minsort run of 100 values, then "Start / Neu" with 10: the steps pending then run inside
// the fill, on the old run, with ItemCount already 10; the second one finds Place past the old run.
void TestNarration::stepsInsideTheFillOfASmallerRunSayFinished()
{
    Fixture<TMinsort> fixture(7u);
    TMinsort &sorter = *fixture.sorter;
    sorter.Init();
    while (!sorter.Finished())
        sorter.Step();
    // A global that the sorter shares, changed while the sorter still holds the finished run of
    // 100. The narration must not mistake the new number for the size of that run.
    ItemCount = 10;
    QStringList told;
    // Queued calls do not run here; they wait for the event loop. Both must be posted before the
    // second Init(), whose fill lets them run. They refer to local variables by reference, so they
    // have to run before this function returns.
    for (int pending = 0; pending < 2; ++pending)
        QMetaObject::invokeMethod(
            sorter.Panel.data(),
            [&] {
                const Before<TMinsort> was = before(sorter);
                sorter.Step();
                told << narrateStep(was, sorter).sentence;
            },
            Qt::QueuedConnection);
    // Processes the waiting calls while it fills. If it did not, `told` would remain empty and the
    // comparison below would fail.
    sorter.Init();

    // 4950 is 100 * 99 / 2, the count of the old run; a run of 10 values would end with 45.
    QCOMPARE(told, QStringList(2, QStringLiteral("Minsort ist fertig: 4950 Vergleiche.")));
}

void TestNarration::startSaysModeAndCount_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<QString>("text");

    QTest::newRow("1 Minsort") << 1 << 100 << "Minsort: 100 neue Werte.";
    QTest::newRow("3 Quicksort") << 3 << 10 << "Quicksort: 10 neue Werte.";
    // In a comparison both sorters get the full number of values, so the text says "je", and the
    // number is not a sum.
    QTest::newRow("5 Minsort and Bubblesort")
        << 5 << 100 << "Vergleich: Minsort und Bubblesort, je 100 neue Werte.";
    QTest::newRow("7 Bubblesort and Quicksort")
        << 7 << 40 << "Vergleich: Bubblesort und Quicksort, je 40 neue Werte.";
    // Item 3 of the combo box is the line of hyphens, which can be selected like any other item
    // but starts no sort.
    QTest::newRow("4 separator line") << 4 << 100 << "Kein Sortierverfahren gewählt.";
    // A combo box without a selection has index -1, which becomes mode 0.
    QTest::newRow("0 no item selected") << 0 << 100 << "Kein Sortierverfahren gewählt.";
}

void TestNarration::startSaysModeAndCount()
{
    QFETCH(int, mode);
    QFETCH(int, itemCount);
    QFETCH(QString, text);

    QCOMPARE(narrateStart(mode, itemCount), text);
}

void TestNarration::barNamesItsColourAndMeaning_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");

    QTest::newRow("Minsort new minimum") << "Minsort" << 1 << 2 << "Stelle 2: 10, rot, kleinster Wert bisher";
    // The story has just told of position 2; the bar marked green is the one for the coming
    // comparison, not the one just made.
    QTest::newRow("Minsort scan bar")
        << "Minsort" << 1 << 3 << "Stelle 3: 20, grün, wird als Nächstes verglichen";
    QTest::newRow("Minsort plain bar") << "Minsort" << 1 << 1 << "Stelle 1: 30, schwarz";
    QTest::newRow("Minsort final place")
        << "Minsort" << 5 << 1 << "Stelle 1: 10, blau, fertig, an endgültiger Stelle";
    // Position 2 has been the minimum since the pass began, but its bar has not been painted red.
    // Colour and meaning therefore come from different sources and need not agree.
    QTest::newRow("Minsort place that is the minimum so far")
        << "Minsort" << 5 << 2 << "Stelle 2: 30, schwarz, kleinster Wert bisher";
    // The last position is final because all others are, without a pass of its own, so its bar was
    // never coloured.
    QTest::newRow("Minsort last bar, sorted")
        << "Minsort" << 14 << 5 << "Stelle 5: 40, schwarz, fertig, an endgültiger Stelle";
    // Step 2 compared 30 with 40 and exchanged nothing; from then on the larger 40 at position 3
    // is the value being carried.
    QTest::newRow("Bubblesort carried value")
        << "Bubblesort" << 2 << 3 << "Stelle 3: 40, rot, wird nach rechts getragen";
    QTest::newRow("Bubblesort final part")
        << "Bubblesort" << 4 << 4 << "Stelle 4: 40, rot, fertig, an endgültiger Stelle";
    QTest::newRow("Bubblesort plain bar") << "Bubblesort" << 2 << 1 << "Stelle 1: 10, schwarz";
    QTest::newRow("Bubblesort first bar, sorted")
        << "Bubblesort" << 10 << 1 << "Stelle 1: 10, rot, fertig, an endgültiger Stelle";
    QTest::newRow("Quicksort left index") << "Quicksort" << 2 << 3 << "Stelle 3: 40, rot, linker Index";
    QTest::newRow("Quicksort right index") << "Quicksort" << 2 << 4 << "Stelle 4: 20, blau, rechter Index";
    // One bar can show one colour, here that of the right index, so the text has to name both
    // indexes.
    QTest::newRow("Quicksort both indexes")
        << "Quicksort" << 4 << 4 << "Stelle 4: 40, blau, linker und rechter Index";
    // The left index has moved past the settled position 4 and stands on 5, which is final as
    // well. Both facts are told, the index first.
    QTest::newRow("Quicksort left index on a final place")
        << "Quicksort" << 5 << 5 << "Stelle 5: 50, rot, linker Index, fertig";
    QTest::newRow("Quicksort final place") << "Quicksort" << 5 << 4 << "Stelle 4: 40, schwarz, fertig";
    // Quicksort leaves the colours of its last indexes in the picture. The text gives the blue
    // that can be seen, but no longer calls the bar an index.
    QTest::newRow("Quicksort sorted, old index colour")
        << "Quicksort" << 8 << 2 << "Stelle 2: 20, blau, fertig";
}

// The colour is read off the panel's picture at the bar's foot, as the screen-reader code reads it.
void TestNarration::barNamesItsColourAndMeaning()
{
    QFETCH(QString, algorithm);
    QFETCH(int, steps);
    QFETCH(int, position);
    QFETCH(QString, name);

    const QString told = afterSteps(algorithm, steps, [position](const auto &sorter) {
        // Bars stand BarPitch apart on the baseline, so the row just above it meets a bar of any
        // height. The pixel is read inside the callback, while the panel still exists.
        return barName(sorter, position,
                       sorter.Panel->picture().pixelColor(BarPitch * position, sorter.Baseline - 1));
    });
    QCOMPARE(told, name);
}

void TestNarration::chartSummaryTellsWhereTheRunStands_data()
{
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("summary");

    QTest::newRow("Minsort before Init") << "Minsort" << -1 << "Minsort: noch nicht gestartet.";
    QTest::newRow("Minsort fresh")
        << "Minsort" << 0 << "Minsort: 5 Werte, noch keine Stelle fertig, Minimum bisher 30 an Stelle 1.";
    // Step 7 lies in the second pass, so position 1 is final, and the minimum is the 10 just found
    // at position 4.
    QTest::newRow("Minsort pass 2") << "Minsort" << 7
                                    << "Minsort: 5 Werte, Stelle 1 fertig, Minimum bisher 10 an Stelle 4.";
    // Step 12 ended the third pass. The fourth has begun with the 30 at position 4 as its minimum,
    // before any comparison was made.
    QTest::newRow("Minsort pass 4")
        << "Minsort" << 12 << "Minsort: 5 Werte, Stellen 1 bis 3 fertig, Minimum bisher 30 an Stelle 4.";
    QTest::newRow("Minsort sorted") << "Minsort" << 14 << "Minsort: 5 Werte, fertig sortiert, 10 Vergleiche.";
    QTest::newRow("Bubblesort before Init") << "Bubblesort" << -1 << "Bubblesort: noch nicht gestartet.";
    QTest::newRow("Bubblesort pass 1") << "Bubblesort" << 2
                                       << "Bubblesort: 4 Werte, noch keine Stelle fertig, Durchgang bis "
                                          "Stelle 4, 40 an Stelle 3 wird nach rechts getragen.";
    // Between passes no value has been picked up yet, so the part about the carried value is left
    // out; one step later the next row has it.
    QTest::newRow("Bubblesort pass 2 begins")
        << "Bubblesort" << 4 << "Bubblesort: 4 Werte, Stelle 4 fertig, Durchgang bis Stelle 3.";
    QTest::newRow("Bubblesort pass 2") << "Bubblesort" << 5
                                       << "Bubblesort: 4 Werte, Stelle 4 fertig, Durchgang bis Stelle 3, 30 "
                                          "an Stelle 2 wird nach rechts getragen.";
    QTest::newRow("Bubblesort sorted")
        << "Bubblesort" << 9 << "Bubblesort: 4 Werte, fertig sortiert, 9 Vergleiche.";
    QTest::newRow("Quicksort before Init") << "Quicksort" << -1 << "Quicksort: noch nicht gestartet.";
    QTest::newRow("Quicksort fresh")
        << "Quicksort" << 0
        << "Quicksort: 5 Werte, keine Stelle fertig, 1 Bereich wartet, als Nächstes Bereich 1 bis 5.";
    // The range being divided is not among the waiting ones: 4..5 has left the queue, and just
    // 1..3 is counted.
    QTest::newRow("Quicksort partitioning 4..5") << "Quicksort" << 4
                                                 << "Quicksort: 5 Werte, keine Stelle fertig, Bereich 4 bis "
                                                    "5 wird geteilt, Pivot 40, 1 Bereich wartet.";
    // Position 4 was settled by the split, and position 5 because it was left alone beside it,
    // which makes two.
    QTest::newRow("Quicksort between ranges")
        << "Quicksort" << 5
        << "Quicksort: 5 Werte, 2 Stellen fertig, 1 Bereich wartet, als Nächstes Bereich 1 bis 3.";
    QTest::newRow("Quicksort sorted")
        << "Quicksort" << 8 << "Quicksort: 5 Werte, fertig sortiert, 8 Vergleiche.";
}

void TestNarration::chartSummaryTellsWhereTheRunStands()
{
    QFETCH(QString, algorithm);
    QFETCH(int, steps);
    QFETCH(QString, summary);

    // The summary is built from the sorter's state alone, without a snapshot from before a step,
    // so it can be asked for at any moment, even ahead of Init().
    QCOMPARE(afterSteps(algorithm, steps, [](const auto &sorter) { return chartSummary(sorter); }), summary);
}

void TestNarration::sizeCorrectionSaysWhatTheFieldHeld_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");

    QTest::newRow("too small") << "5"
                               << "5 ist zu klein, Feldgröße 10";
    QTest::newRow("too large") << "500"
                               << "500 ist zu groß, Feldgröße 100";
    // Silence is the answer when nothing was corrected, so an empty text is a result here and not
    // a failure. The limits themselves count as in range.
    QTest::newRow("in range") << "50"
                              << "";
    QTest::newRow("the limits") << "10"
                                << "";
    // The number is repeated in its plain form: blanks around it and leading zeros are dropped
    // before it is spoken.
    QTest::newRow("leading zeros and blanks") << " 007 "
                                              << "7 ist zu klein, Feldgröße 10";
    QTest::newRow("zeros before a number in range") << "0100"
                                                    << "";
    QTest::newRow("plus sign") << "+200"
                               << "200 ist zu groß, Feldgröße 100";
    QTest::newRow("negative") << "-3"
                              << "-3 ist zu klein, Feldgröße 10";
    // The sign disappears with the value 0, while "-3" above keeps it.
    QTest::newRow("minus zero") << "-0"
                                << "0 ist zu klein, Feldgröße 10";
    // Twenty digits exceed even a 64-bit integer, yet the input must still be called too large and
    // not taken for something that is no number. The digits are repeated in full.
    QTest::newRow("beyond any int") << "99999999999999999999"
                                    << "99999999999999999999 ist zu groß, Feldgröße 100";
    QTest::newRow("below any int") << "-99999999999999999999"
                                   << "-99999999999999999999 ist zu klein, Feldgröße 10";
    QTest::newRow("no number") << "abc"
                               << "abc ist keine Zahl, die Feldgröße bleibt";
    QTest::newRow("lone sign") << "-"
                               << "- ist keine Zahl, die Feldgröße bleibt";
    // An empty field gives nothing to repeat, so it is passed over in silence instead of being
    // reported as no number.
    QTest::newRow("empty") << ""
                           << "";
}

void TestNarration::sizeCorrectionSaysWhatTheFieldHeld()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);

    QCOMPARE(sizeCorrection(typed, 10, 100), said);
}

// Supplies main() and creates the application object before the tests run; the fixtures build
// widgets, which cannot exist without one.
QTEST_MAIN(TestNarration)
#include "tst_narration.moc"
