// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// What a screen reader is told of Quicksort, step by step along the worked trace, and of its bars and
// chart as they stand.
#include "sentences_support.h"
#include "sorting/quicksort/quicksort_sentences.h"

#include <QTest>

using namespace test;

namespace {

const QVector<int> Trace{50, 10, 40, 20, 30};

} // namespace

class TestQuicksortSentences : public QObject {
    Q_OBJECT

private slots:
    void eachTraceStepIsToldExactly_data();
    void eachTraceStepIsToldExactly();
    void aCrossingByAMoveIsClosedByTheNextStep_data();
    void aCrossingByAMoveIsClosedByTheNextStep();
    void barNamesItsColourAndMeaning_data();
    void barNamesItsColourAndMeaning();
    void chartSummaryTellsWhereTheRunStands_data();
    void chartSummaryTellsWhereTheRunStands();
};

void TestQuicksortSentences::eachTraceStepIsToldExactly_data()
{
    toldStepColumns();
    QTest::newRow("0 before Init") << 0 << "Quicksort ist noch nicht gestartet." << QString() << QString()
                                   << false;
    // A range just taken compares at its ends; its values are the chart's to tell.
    QTest::newRow("1 takes 1..5, exchange 1 and 5")
        << 1 << "Bereich 1 bis 5, Pivot 40. Tausch der Enden." << QString() << QString() << false;
    QTest::newRow("2 10 < 40, left index moves")
        << 2 << "Links 10 kleiner, weiter." << QString() << QString() << false;
    // Which parts joined the queue and from which place, the right one first.
    QTest::newRow("3 exchange 3 and 4, push 4..5 and 1..3")
        << 3 << "Beide stoppen, Tausch. 4 bis 5 und 1 bis 3 warten ab Platz 1."
        << "Bereich 1 bis 5 geteilt in 1 bis 3 und 4 bis 5."
        << "Bereich 1 bis 5 geteilt." << false;
    QTest::newRow("4 takes 4..5, 50 > 40, right index moves")
        << 4 << "Bereich 4 bis 5, Pivot 40. Links stoppt bei 40, rechts weiter." << QString() << QString()
        << false;
    QTest::newRow("5 4 exchanged with itself, nothing pushed")
        << 5 << "Tausch mit sich selbst. Geteilt, beide fertig."
        << "Bereich 4 bis 5 geteilt, Stellen 4 und 5 fertig."
        << "Stellen 4 und 5 fertig." << false;
    QTest::newRow("6 takes 1..3, 20 > 10, right index moves")
        << 6 << "Bereich 1 bis 3, Pivot 10. Links stoppt bei 30, rechts weiter." << QString() << QString()
        << false;
    // The left index's stop has been told with its value.
    QTest::newRow("7 exchange 1 and 2, push 2..3") << 7 << "Tausch mit 10. 2 bis 3 wartet an Platz 1."
                                                   << "Bereich 1 bis 3 geteilt, Stelle 1 fertig."
                                                   << "Stelle 1 fertig." << false;
    // The finish says that every place is final: the split is not told again.
    QTest::newRow("8 takes 2..3, exchange, nothing pushed, the finish")
        << 8 << "Quicksort fertig nach 8 Vergleichsschritten. Bereich 2 bis 3, Pivot 30. Tausch."
        << "Quicksort fertig nach 8 Vergleichsschritten." << QString() << true;
    QTest::newRow("9 queue empty") << 9 << "Quicksort ist fertig, 8 Vergleichsschritte." << QString()
                                   << QString() << false;
}

void TestQuicksortSentences::eachTraceStepIsToldExactly()
{
    checkToldStep<TQuicksort, QuicksortSentences>(Trace);
}

void TestQuicksortSentences::aCrossingByAMoveIsClosedByTheNextStep_data()
{
    toldStepColumns();
    QTest::newRow("3, the right index passes the left one")
        << 3 << "Links stoppt bei 50. Rechts 50 größer, weiter. Gekreuzt, rechts jetzt 2." << QString()
        << QString() << false;
    QTest::newRow("4, the range is only closed") << 4 << "Geteilt, 3 bis 4 und 1 bis 2 warten ab Platz 1."
                                                 << "Bereich 1 bis 4 geteilt in 1 bis 2 und 3 bis 4."
                                                 << "Bereich 1 bis 4 geteilt." << false;
}

// Where the right index passes the left one by a move, the next step only closes the range.
void TestQuicksortSentences::aCrossingByAMoveIsClosedByTheNextStep()
{
    checkToldStep<TQuicksort, QuicksortSentences>({10, 30, 50, 20});
}

void TestQuicksortSentences::barNamesItsColourAndMeaning_data()
{
    barNameColumns();
    QTest::newRow("left index") << 2 << 3 << "Stelle 3 mit 40, rot, linker Index";
    QTest::newRow("right index") << 2 << 4 << "Stelle 4 mit 20, blau, rechter Index";
    QTest::newRow("both indexes") << 4 << 4 << "Stelle 4 mit 40, blau, linker und rechter Index";
    // Once the range is split its indexes stand for nothing, though their colours stay.
    QTest::newRow("old left index on a final place, split") << 5 << 5 << "Stelle 5 mit 50, rot, fertig";
    QTest::newRow("old right index in a waiting range, split") << 3 << 3 << "Stelle 3 mit 20, blau";
    QTest::newRow("final place") << 5 << 4 << "Stelle 4 mit 40, schwarz, fertig";
    QTest::newRow("sorted, old index colour") << 8 << 2 << "Stelle 2 mit 20, blau, fertig";
}

void TestQuicksortSentences::barNamesItsColourAndMeaning()
{
    checkBarName<TQuicksort, QuicksortSentences>(Trace);
}

void TestQuicksortSentences::chartSummaryTellsWhereTheRunStands_data()
{
    summaryColumns();
    QTest::newRow("before Init") << -1 << "Quicksort, noch nicht gestartet.";
    QTest::newRow("fresh") << 0 << "Quicksort, 5 Werte, keine Stelle fertig, es wartet Bereich 1 bis 5.";
    QTest::newRow("partitioning 1..5, what the indexes passed")
        << 2
        << "Quicksort, 5 Werte, keine Stelle fertig, Bereich 1 bis 5 wird geteilt, Pivot 40, links an Stelle "
           "3 "
           "mit 40, rot, rechts an Stelle 4 mit 20, blau, bis Stelle 2 höchstens 40, ab Stelle 5 mindestens "
           "40, kein Bereich wartet.";
    // Every waiting range in queue order, the next first, and what the split keeps to.
    QTest::newRow("split 1..5, two ranges waiting")
        << 3
        << "Quicksort, 5 Werte, keine Stelle fertig, Bereich 1 bis 5 zuletzt geteilt, bis Stelle 3 höchstens "
           "40, ab Stelle 4 mindestens 40, es warten 2 Bereiche, zuerst 4 bis 5, dann 1 bis 3.";
    // Both indexes on one bar: one bar, one colour.
    QTest::newRow("partitioning 4..5, both indexes on one bar")
        << 4
        << "Quicksort, 5 Werte, keine Stelle fertig, Bereich 4 bis 5 wird geteilt, Pivot 40, beide Indizes "
           "an "
           "Stelle 4 mit 40, blau, ab Stelle 5 mindestens 40, es wartet Bereich 1 bis 3.";
    QTest::newRow("between ranges") << 5
                                    << "Quicksort, 5 Werte, 2 Stellen fertig, Bereich 4 bis 5 "
                                       "zuletzt geteilt, ab Stelle 5 mindestens 40, "
                                       "es wartet Bereich 1 bis 3.";
    QTest::newRow("sorted, still counting")
        << 10 << "Quicksort, 5 Werte, fertig sortiert, 8 Vergleichsschritte.";
}

void TestQuicksortSentences::chartSummaryTellsWhereTheRunStands()
{
    checkSummary<TQuicksort, QuicksortSentences>(Trace);
}

QTEST_MAIN(TestQuicksortSentences)
#include "tst_quicksort_sentences.moc"
