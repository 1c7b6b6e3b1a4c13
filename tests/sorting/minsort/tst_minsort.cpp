// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/minsort/minsort.h"
#include "step_records.h"
#include "test_support.h"

#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace test;

namespace {

// What the last step decided, in the trace's own words: "pass 1: compare 2:10 < 1:30 taken" is
// the comparison of position 2's 10 with the minimum so far, 30 at position 1.
QString recordText(const TMinsort::StepRecord &record)
{
    using Kind = TMinsort::StepRecord::Kind;
    // The same flag, taken, serves two kinds: for a comparison it means a new minimum was found,
    // for a pass end that two bars were exchanged.
    switch (record.kind) {
    case Kind::None:
        return QStringLiteral("none");
    case Kind::Finished:
        return QStringLiteral("finished at %1").arg(record.place);
    // minIndex and minValue are those from before the decision. Step 1 of the trace reads "2:10 <
    // 1:30 taken", although MinIndex is already 2 when the record is read.
    case Kind::Comparison:
        return QStringLiteral("pass %1: compare %2 < %3 %4")
            .arg(QString::number(record.place), positionValue(record.scan, record.scanValue),
                 positionValue(record.minIndex, record.minValue), record.taken ? "taken" : "no");
    // A pass end is worded as a comparison of the minimum with the value in place. If the minimum
    // is in place already, both sides are the same, as in "3:20 < 3:20 no exchange".
    case Kind::PassEnd:
        return QStringLiteral("pass %1: end %2 < %3 %4")
            .arg(QString::number(record.place), positionValue(record.minIndex, record.minValue),
                 positionValue(record.place, record.placeValue), record.taken ? "exchange" : "no exchange");
    }
    return QStringLiteral("kind %1").arg(static_cast<int>(record.kind));
}

} // namespace

class TestMinsort : public QObject {
    Q_OBJECT

private slots:
    // A fresh fixture for every row. The test with the smaller run changes ItemCount, and the
    // pointer taken here must not be used after cleanup.
    void init() { sorter = fixture.emplace(7u).sorter.get(); }
    void cleanup() { fixture.reset(); }

    void traceOfFiveValues_data();
    void traceOfFiveValues();
    void recordAroundInit_data();
    void recordAroundInit();
    void leftmostOfEqualSmallestIsTaken();
    void staleStepsAfterShrinkingStayInside();

private:
    void startTrace();

    std::optional<Fixture<TMinsort>> fixture;
    TMinsort *sorter = nullptr;
};

// The value 10 occurs twice so that the trace also passes through a tie.
void TestMinsort::startTrace()
{
    initWith(*sorter, {30, 10, 20, 10, 40});
}

void TestMinsort::traceOfFiveValues_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("draws");
    // Place, Scan and MinIndex after the step, in this order, as one list.
    QTest::addColumn<QList<int>>("placeScanMin");
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("record");

    const QList<int> start{30, 10, 20, 10, 40};
    const QList<int> firstSwap{10, 30, 20, 10, 40};
    const QList<int> sorted{10, 10, 20, 30, 40};
    // The new minimum turns red, the old one black again, and the bar to be compared next green.
    // The colours column has k for black, r for red, g for green and b for blue.
    QTest::newRow("1 compare 10 < 30")
        << 1 << QStringList{"2 red", "1 black", "3 green"} << QList<int>{1, 3, 2} << 1 << start << "krgkk"
        << "pass 1: compare 2:10 < 1:30 taken";
    QTest::newRow("2 compare 20 < 10 no")
        << 2 << QStringList{"3 black", "4 green"} << QList<int>{1, 4, 2} << 2 << start << "krkgk"
        << "pass 1: compare 3:20 < 2:10 no";
    // A tie does not move the minimum: 10 < 10 is false, so MinIndex stays at 2, the leftmost of
    // the two.
    QTest::newRow("3 compare 10 < 10 no")
        << 3 << QStringList{"4 black", "5 green"} << QList<int>{1, 5, 2} << 3 << start << "krkkg"
        << "pass 1: compare 4:10 < 2:10 no";
    // Scan goes to 6, one past the last bar, so there is no bar to draw green. That value is what
    // makes the next step a pass end.
    QTest::newRow("4 compare 40 < 10 no")
        << 4 << QStringList{"5 black"} << QList<int>{1, 6, 2} << 4 << start << "krkkk"
        << "pass 1: compare 5:40 < 2:10 no";
    // The pass end moves Place to 2, starts the minimum there and sets Scan to 3, but draws
    // neither red nor green for them. It is not counted: comparisons stays at 4.
    QTest::newRow("5 pass end, exchange 1 and 2")
        << 5 << QStringList{"1 white", "2 white", "1 blue", "2 black"} << QList<int>{2, 3, 2} << 4
        << firstSwap << "bkkkk"
        << "pass 1: end 2:10 < 1:30 exchange";
    QTest::newRow("6 compare 20 < 30")
        << 6 << QStringList{"3 red", "2 black", "4 green"} << QList<int>{2, 4, 3} << 5 << firstSwap << "bkrgk"
        << "pass 2: compare 3:20 < 2:30 taken";
    QTest::newRow("7 compare 10 < 20")
        << 7 << QStringList{"4 red", "3 black", "5 green"} << QList<int>{2, 5, 4} << 6 << firstSwap << "bkkrg"
        << "pass 2: compare 4:10 < 3:20 taken";
    QTest::newRow("8 compare 40 < 10 no")
        << 8 << QStringList{"5 black"} << QList<int>{2, 6, 4} << 7 << firstSwap << "bkkrk"
        << "pass 2: compare 5:40 < 4:10 no";
    QTest::newRow("9 pass end, exchange 2 and 4")
        << 9 << QStringList{"2 white", "4 white", "2 blue", "4 black"} << QList<int>{3, 4, 3} << 7 << sorted
        << "bbkkk"
        << "pass 2: end 4:10 < 2:30 exchange";
    QTest::newRow("10 compare 30 < 20 no")
        << 10 << QStringList{"4 black", "5 green"} << QList<int>{3, 5, 3} << 8 << sorted << "bbkkg"
        << "pass 3: compare 4:30 < 3:20 no";
    QTest::newRow("11 compare 40 < 20 no")
        << 11 << QStringList{"5 black"} << QList<int>{3, 6, 3} << 9 << sorted << "bbkkk"
        << "pass 3: compare 5:40 < 3:20 no";
    QTest::newRow("12 pass end, no exchange")
        << 12 << QStringList{"3 blue"} << QList<int>{4, 5, 4} << 9 << sorted << "bbbkk"
        << "pass 3: end 3:20 < 3:20 no exchange";
    QTest::newRow("13 compare 40 < 30 no")
        << 13 << QStringList{"5 black"} << QList<int>{4, 6, 4} << 10 << sorted << "bbbkk"
        << "pass 4: compare 5:40 < 4:30 no";
    // The last pass end. Place reaches 5, the number of values, and bar 5 stays black though it is
    // final. The count is 4 + 3 + 2 + 1 = 10.
    QTest::newRow("14 pass end, no exchange")
        << 14 << QStringList{"4 blue"} << QList<int>{5, 6, 5} << 10 << sorted << "bbbbk"
        << "pass 4: end 4:30 < 4:30 no exchange";
    QTest::newRow("15 finished") << 15 << QStringList{} << QList<int>{5, 6, 5} << 10 << sorted << "bbbbk"
                                 << "finished at 5";
}

void TestMinsort::traceOfFiveValues()
{
    QFETCH(int, step);
    QFETCH(QStringList, draws);
    QFETCH(QList<int>, placeScanMin);
    QFETCH(int, comparisons);
    QFETCH(QList<int>, values);
    QFETCH(QString, colours);
    QFETCH(QString, record);

    startTrace();
    for (int i = 1; i < step; ++i)
        sorter->Step();
    // Started after the replay, so the timer can be found inactive below just when the step under
    // test stopped it, which is expected of step 15 alone.
    fixture->Timer1.start();
    Recorder recorder(*sorter);
    sorter->Step();

    QCOMPARE(recorder.takeBars(), draws);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    QCOMPARE((QList<int>{sorter->Place, sorter->Scan, sorter->MinIndex}), placeScanMin);
    QCOMPARE(sorter->Comparisons, comparisons);
    QCOMPARE(valuesOf(*sorter), values);
    QCOMPARE(barMismatch(*sorter, 5, barColours(colours)), QString());
    QCOMPARE(fixture->Timer1.isActive(), step != 15);
    QCOMPARE(recordText(sorter->LastStep()), record);
}

void TestMinsort::recordAroundInit_data()
{
    recordAroundInitRows("none", 15);
}

void TestMinsort::recordAroundInit()
{
    checkRecordAroundInit(*sorter, {30, 10, 20, 10, 40}, recordText);
}

void TestMinsort::leftmostOfEqualSmallestIsTaken()
{
    // Three comparisons: 10 < 20 is taken, 30 < 10 and 10 < 10 are not, so the minimum stays at 2.
    // The fourth step exchanges positions 1 and 2 and leaves the other 10 at position 4.
    initWith(*sorter, {20, 10, 30, 10});
    for (int i = 0; i < 3; ++i)
        sorter->Step();
    QCOMPARE(sorter->MinIndex, 2);
    sorter->Step();
    QCOMPARE(valuesOf(*sorter), (QVector<int>{10, 20, 30, 10}));

    // The smallest of the rest equals the value in place: no exchange.
    initWith(*sorter, {10, 10, 30, 10});
    // Again three comparisons and a pass end, recorded this time. An exchange begins by erasing
    // bars in white, so the absence of white strokes shows that none took place, while Place still
    // moves on to 2.
    Recorder recorder(*sorter);
    for (int i = 0; i < 4; ++i)
        sorter->Step();
    QCOMPARE(recorder.takeBars().filter("white"), QStringList());
    QCOMPARE(sorter->Place, 2);
}

// A finished run of 100 values, then "Start / Neu" with 10: two steps that were pending run inside
// the new run's fill, on the old state, with ItemCount already 10. Without care the second one
// would read and draw position 101.
void TestMinsort::staleStepsAfterShrinkingStayInside()
{
    sorter->Init();
    while (sorter->Place != ItemCount)
        sorter->Step();
    ItemCount = 10;
    Recorder recorder(*sorter);
    QStringList staleDraws;
    // Queued calls do not run here but when events are next processed, which happens during the
    // Init below. The lambdas hold references to locals of this function, so they have to run
    // before it returns.
    for (int pending = 0; pending < 3; ++pending)
        QMetaObject::invokeMethod(
            sorter->Panel.data(),
            [&] {
                sorter->Step();
                staleDraws << recorder.takeBars();
            },
            Qt::QueuedConnection);
    sorter->Init();

    // One stroke for all the queued steps together, and it lies on bar 100 of the old run. A step
    // that went on to position 101 would add a further entry.
    QCOMPARE(staleDraws, QStringList{"100 blue"});
    // Init has the last word: the state is that of a fresh run of 10 values, whatever the steps in
    // between did to it.
    QCOMPARE((QList<int>{sorter->Place, sorter->Scan, sorter->MinIndex}), (QList<int>{1, 2, 1}));
    QCOMPARE(sorter->Comparisons, 0);
    QCOMPARE(barMismatch(*sorter, 10, allBars(10, Black)), QString());
}

QTEST_MAIN(TestMinsort)
#include "tst_minsort.moc"
