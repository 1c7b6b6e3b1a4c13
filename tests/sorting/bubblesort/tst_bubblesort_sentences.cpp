// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// What a screen reader is told of Bubblesort, step by step along the worked trace, and of its bars and
// chart as they stand.
#include "sentences_support.h"
#include "sorting/bubblesort/bubblesort_sentences.h"

#include <QTest>

using namespace test;

namespace {

// The same values as in the trace of the sorter's own test, so the step numbers in the rows below
// mean the same steps. Another order or value here would invalidate the rows of all three tables.
const QVector<int> Trace{30, 10, 40, 20};

} // namespace

class TestBubblesortSentences : public QObject {
    Q_OBJECT

private slots:
    void eachTraceStepIsToldExactly_data();
    void eachTraceStepIsToldExactly();
    void barNamesItsColourAndMeaning_data();
    void barNamesItsColourAndMeaning();
    void chartSummaryTellsWhereTheRunStands_data();
    void chartSummaryTellsWhereTheRunStands();
};

// After the step number come the sentence for that step, a text on the final places, a shorter one
// on the same places, and a flag. The two middle texts stay empty for plain comparisons.
void TestBubblesortSentences::eachTraceStepIsToldExactly_data()
{
    toldStepColumns();
    QTest::newRow("0 before Init") << 0 << "Bubblesort ist noch nicht gestartet." << QString() << QString()
                                   << false;
    // A pair is a place and its right neighbour.
    QTest::newRow("1 compare 10 < 30, exchange 1 and 2")
        << 1 << "Stelle 1, 30 größer als 10, Tausch." << QString() << QString() << false;
    QTest::newRow("2 compare 40 < 30 no")
        << 2 << "Stelle 2, 30 nicht größer als 40." << QString() << QString() << false;
    // The sentence names the left place and the values as they were before the exchange: 40 at
    // place 3 against 20, although 20 stands there afterwards. The row's name keeps the sorter's
    // own order, right < left.
    QTest::newRow("3 compare 20 < 40, exchange 3 and 4")
        << 3 << "Stelle 3, 40 größer als 20, Tausch." << QString() << QString() << false;
    QTest::newRow("4 pass end")
        << 4 << "Durchgang fertig, 40 steht endgültig an Stelle 4. Nächster Durchgang bis Stelle 3."
        << "Stelle 4 fertig."
        << "Ab Stelle 4 fertig." << false;
    QTest::newRow("5 compare 30 < 10 no")
        << 5 << "Stelle 1, 10 nicht größer als 30." << QString() << QString() << false;
    QTest::newRow("6 compare 20 < 30, exchange 2 and 3")
        << 6 << "Stelle 2, 30 größer als 20, Tausch." << QString() << QString() << false;
    // Every final place, the ones of the passes before included.
    QTest::newRow("7 pass end")
        << 7 << "Durchgang fertig, 30 steht endgültig an Stelle 3. Nächster Durchgang bis Stelle 2."
        << "Stellen 3 und 4 fertig."
        << "Ab Stelle 3 fertig." << false;
    QTest::newRow("8 compare 20 < 10 no")
        << 8 << "Stelle 1, 10 nicht größer als 20." << QString() << QString() << false;
    // The finish is told at step 9, the last pass end, one step before the sorter's record reads
    // "finished". The 9 are six comparisons and three pass ends: 3 + 1, 2 + 1 and 1 + 1. The flag
    // is true in this row alone.
    QTest::newRow("9 pass end, the last")
        << 9
        << "Bubblesort fertig nach 9 Vergleichsschritten. Durchgang fertig, 20 steht endgültig an Stelle 2."
        << "Bubblesort fertig nach 9 Vergleichsschritten." << QString() << true;
    // From here on the sentence is worded as a state, the middle texts are empty and the flag is
    // false again, so that the finish is not announced a second time.
    QTest::newRow("10 finished") << 10 << "Bubblesort ist fertig, 9 Vergleichsschritte." << QString()
                                 << QString() << false;
    QTest::newRow("11 finished again")
        << 11 << "Bubblesort ist fertig, 9 Vergleichsschritte." << QString() << QString() << false;
}

void TestBubblesortSentences::eachTraceStepIsToldExactly()
{
    checkToldStep<TBubblesort, BubblesortSentences>(Trace);
}

void TestBubblesortSentences::barNamesItsColourAndMeaning_data()
{
    barNameColumns();
    // Columns are step, place and expected name. After step 2 Scan is 3, so the red bar at place 3
    // is the one being carried, not a final one.
    QTest::newRow("carried value") << 2 << 3 << "Stelle 3 mit 40, rot, wird nach rechts getragen";
    QTest::newRow("final part") << 4 << 4 << "Stelle 4 mit 40, rot, fertig";
    QTest::newRow("plain bar") << 2 << 1 << "Stelle 1 mit 10";
    // Step 10 is needed here: after step 9 the values are sorted, but bar 1 is still black and
    // turns red with the next step.
    QTest::newRow("first bar, sorted") << 10 << 1 << "Stelle 1 mit 10, rot, fertig";
}

void TestBubblesortSentences::barNamesItsColourAndMeaning()
{
    checkBarName<TBubblesort, BubblesortSentences>(Trace);
}

void TestBubblesortSentences::chartSummaryTellsWhereTheRunStands_data()
{
    summaryColumns();
    // -1 asks for the summary before Init. In the table of told steps 0 has that meaning.
    QTest::newRow("before Init") << -1 << "Bubblesort, noch nicht gestartet.";
    QTest::newRow("pass 1")
        << 2
        << "Bubblesort, 4 Werte, noch keine Stelle fertig, Durchgang bis Stelle 4, nach rechts getragen wird "
           "Stelle 3 mit 40, rot, als Nächstes Stellen 3 und 4.";
    QTest::newRow("pass 2 begins")
        << 4 << "Bubblesort, 4 Werte, Stelle 4 fertig, Durchgang bis Stelle 3, als Nächstes Stellen 1 und 2.";
    // After step 6 Scan and Limit are both 3. No pair is left to compare in this pass, so the
    // summary announces its end instead of two places.
    QTest::newRow("end of pass 2")
        << 6
        << "Bubblesort, 4 Werte, Stelle 4 fertig, Durchgang bis Stelle 3, nach rechts getragen wird Stelle 3 "
           "mit 30, rot, als Nächstes das Ende des Durchgangs.";
    QTest::newRow("sorted") << 9 << "Bubblesort, 4 Werte, fertig sortiert, 9 Vergleichsschritte.";
}

void TestBubblesortSentences::chartSummaryTellsWhereTheRunStands()
{
    checkSummary<TBubblesort, BubblesortSentences>(Trace);
}

QTEST_MAIN(TestBubblesortSentences)
#include "tst_bubblesort_sentences.moc"
