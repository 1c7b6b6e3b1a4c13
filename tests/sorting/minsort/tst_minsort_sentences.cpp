// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// What a screen reader is told of Minsort, step by step along the worked trace, and of its bars and
// chart as they stand.
#include "sentences_support.h"
#include "sorting/minsort/minsort_sentences.h"

#include <QTest>

using namespace test;

namespace {

const QVector<int> Trace{30, 10, 20, 10, 40};

} // namespace

class TestMinsortSentences : public QObject {
    Q_OBJECT

private slots:
    void eachTraceStepIsToldExactly_data();
    void eachTraceStepIsToldExactly();
    void stepsInsideTheFillOfASmallerRunSayFinished();
    void barNamesItsColourAndMeaning_data();
    void barNamesItsColourAndMeaning();
    void chartSummaryTellsWhereTheRunStands_data();
    void chartSummaryTellsWhereTheRunStands();
};

void TestMinsortSentences::eachTraceStepIsToldExactly_data()
{
    toldStepColumns();
    QTest::newRow("0 before Init") << 0 << "Minsort ist noch nicht gestartet." << QString() << QString()
                                   << false;
    // Every comparison is against the minimum so far; the first of a pass says where the pass starts.
    QTest::newRow("1 compare 10 < 30")
        << 1 << "An Stelle 2 ist 10 kleiner als 30, neues Minimum. Durchgang ab Stelle 1." << QString()
        << QString() << false;
    QTest::newRow("2 compare 20 < 10 no")
        << 2 << "An Stelle 3 ist 20 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("3 compare 10 < 10 no")
        << 3 << "An Stelle 4 ist 10 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("4 compare 40 < 10 no")
        << 4 << "An Stelle 5 ist 40 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("5 pass end, exchange 1 and 2")
        << 5 << "Tausch von 30 an Stelle 1 und 10 an Stelle 2. Stelle 1 fertig."
        << "Stelle 1 fertig."
        << "Bis Stelle 1 fertig." << false;
    QTest::newRow("6 compare 20 < 30")
        << 6 << "An Stelle 3 ist 20 kleiner als 30, neues Minimum. Durchgang ab Stelle 2." << QString()
        << QString() << false;
    QTest::newRow("7 compare 10 < 20")
        << 7 << "An Stelle 4 ist 10 kleiner als 20, neues Minimum." << QString() << QString() << false;
    QTest::newRow("8 compare 40 < 10 no")
        << 8 << "An Stelle 5 ist 40 nicht kleiner als 10." << QString() << QString() << false;
    QTest::newRow("9 pass end, exchange 2 and 4")
        << 9 << "Tausch von 30 an Stelle 2 und 10 an Stelle 4. Stelle 2 fertig."
        << "Stellen 1 und 2 fertig."
        << "Bis Stelle 2 fertig." << false;
    QTest::newRow("10 compare 30 < 20 no")
        << 10 << "An Stelle 4 ist 30 nicht kleiner als 20. Durchgang ab Stelle 3." << QString() << QString()
        << false;
    QTest::newRow("11 compare 40 < 20 no")
        << 11 << "An Stelle 5 ist 40 nicht kleiner als 20." << QString() << QString() << false;
    // The milestone names every final place, not only the one this pass made final.
    QTest::newRow("12 pass end, no exchange")
        << 12 << "Kein Tausch, 20 steht schon an Stelle 3. Stelle 3 fertig."
        << "Stellen 1 bis 3 fertig."
        << "Bis Stelle 3 fertig." << false;
    QTest::newRow("13 compare 40 < 30 no")
        << 13 << "An Stelle 5 ist 40 nicht kleiner als 30. Durchgang ab Stelle 4." << QString() << QString()
        << false;
    // The finish first: a listener who presses on at once has heard it.
    QTest::newRow("14 pass end, no exchange, the last")
        << 14 << "Minsort fertig nach 10 Vergleichsschritten. Kein Tausch."
        << "Minsort fertig nach 10 Vergleichsschritten." << QString() << true;
    QTest::newRow("15 finished") << 15 << "Minsort ist fertig, 10 Vergleichsschritte." << QString()
                                 << QString() << false;
}

void TestMinsortSentences::eachTraceStepIsToldExactly()
{
    checkToldStep<TMinsort, MinsortSentences>(Trace);
}

// A finished Minsort run of 100 values, then "Start / Neu" with 10: the steps pending then run inside
// the fill, on the old run, with ItemCount already 10.
void TestMinsortSentences::stepsInsideTheFillOfASmallerRunSayFinished()
{
    Fixture<TMinsort> fixture(7u);
    TMinsort &sorter = *fixture.sorter;
    sorter.Init();
    while (!sorter.Finished())
        sorter.Step();
    ItemCount = 10;
    QStringList told;
    Listener<TMinsort, MinsortSentences> listener;
    for (int pending = 0; pending < 2; ++pending)
        QMetaObject::invokeMethod(
            sorter.Panel.data(), [&] { told << listener.step(sorter).sentence; }, Qt::QueuedConnection);
    sorter.Init();

    QCOMPARE(told, QStringList(2, QStringLiteral("Minsort ist fertig, 4950 Vergleichsschritte.")));
}

void TestMinsortSentences::barNamesItsColourAndMeaning_data()
{
    barNameColumns();
    QTest::newRow("new minimum") << 1 << 2 << "Stelle 2 mit 10, rot, kleinster Wert bisher";
    QTest::newRow("scan bar") << 1 << 3 << "Stelle 3 mit 20, grün, wird als Nächstes verglichen";
    // A pass end draws no bar green: the next bar to compare is still black.
    QTest::newRow("scan bar at a pass start")
        << 5 << 3 << "Stelle 3 mit 20, schwarz, wird als Nächstes verglichen";
    QTest::newRow("plain bar") << 1 << 1 << "Stelle 1 mit 30";
    QTest::newRow("final place") << 5 << 1 << "Stelle 1 mit 10, blau, fertig";
    QTest::newRow("place that is the minimum so far")
        << 5 << 2 << "Stelle 2 mit 30, schwarz, kleinster Wert bisher";
    QTest::newRow("last bar, sorted") << 14 << 5 << "Stelle 5 mit 40, schwarz, fertig";
}

void TestMinsortSentences::barNamesItsColourAndMeaning()
{
    checkBarName<TMinsort, MinsortSentences>(Trace);
}

void TestMinsortSentences::chartSummaryTellsWhereTheRunStands_data()
{
    summaryColumns();
    QTest::newRow("before Init") << -1 << "Minsort, noch nicht gestartet.";
    // Init draws every bar black: the colours the panel shows, not the ones the bars stand for.
    QTest::newRow("fresh") << 0
                           << "Minsort, 5 Werte, noch keine Stelle fertig, Durchgang ab Stelle 1, "
                              "Minimum bisher Stelle 1 mit 30, "
                              "als Nächstes Stelle 2 mit 10.";
    QTest::newRow("pass start, the next bar still black")
        << 5
        << "Minsort, 5 Werte, Stelle 1 fertig, Durchgang ab Stelle 2, Minimum bisher Stelle 2 mit 30, als "
           "Nächstes Stelle 3 mit 20.";
    QTest::newRow("pass 2") << 7
                            << "Minsort, 5 Werte, Stelle 1 fertig, Durchgang ab Stelle 2, Minimum "
                               "bisher Stelle 4 mit 10, rot, als "
                               "Nächstes Stelle 5 mit 40, grün.";
    QTest::newRow("end of pass 2") << 8
                                   << "Minsort, 5 Werte, Stelle 1 fertig, Durchgang ab Stelle 2, "
                                      "Minimum bisher Stelle 4 mit 10, rot, als "
                                      "Nächstes das Ende des Durchgangs.";
    QTest::newRow("sorted") << 14 << "Minsort, 5 Werte, fertig sortiert, 10 Vergleichsschritte.";
}

void TestMinsortSentences::chartSummaryTellsWhereTheRunStands()
{
    checkSummary<TMinsort, MinsortSentences>(Trace);
}

QTEST_MAIN(TestMinsortSentences)
#include "tst_minsort_sentences.moc"
