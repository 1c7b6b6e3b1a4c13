// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/bubblesort/bubblesort.h"
#include "step_records.h"
#include "test_support.h"

#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace test;

namespace {

// What the last step decided, in the trace's own words: "compare 2:10 < 1:30 exchange" is the
// comparison of the pair 1, 2 holding 30 and 10.
QString recordText(const TBubblesort::StepRecord &record)
{
    using Kind = TBubblesort::StepRecord::Kind;
    // There is no default branch, so a compiler that checks switches over enumerations can report
    // a kind added later. The return after the switch is reached just by a value that matches no
    // case and prints its number.
    switch (record.kind) {
    case Kind::None:
        return QStringLiteral("none");
    case Kind::Finished:
        return QStringLiteral("finished");
    // The record keeps the left position of the pair in scan, and the right neighbour is scan + 1.
    // The right value is printed first because the decision is "right < left": scan 1 holding 30
    // beside 10 reads "compare 2:10 < 1:30 exchange".
    case Kind::Comparison:
        return QStringLiteral("compare %1 < %2 %3")
            .arg(positionValue(record.scan + 1, record.rightValue),
                 positionValue(record.scan, record.leftValue), record.exchanged ? "exchange" : "no");
    case Kind::PassEnd:
        return QStringLiteral("pass end %1").arg(record.limit);
    }
    return QStringLiteral("kind %1").arg(static_cast<int>(record.kind));
}

} // namespace

class TestBubblesort : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every data row, so no row sees the state another one left. The
    // fixture owns the sorter; the raw pointer is valid until cleanup resets the fixture.
    void init() { sorter = fixture.emplace(11u).sorter.get(); }
    void cleanup() { fixture.reset(); }

    void traceOfFourValues_data();
    void traceOfFourValues();
    void recordAroundInit_data();
    void recordAroundInit();
    void equalNeighboursStayInOrder();

private:
    std::optional<Fixture<TBubblesort>> fixture;
    TBubblesort *sorter = nullptr;
};

// A row gives the number of a step, what that one step draws, and the state after it. The
// comparisons column goes up at a pass end too, so it reads 4 after three comparisons and one pass
// end.
void TestBubblesort::traceOfFourValues_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("scan");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("record");

    const QList<int> first{10, 30, 40, 20};
    const QList<int> second{10, 30, 20, 40};
    const QList<int> sorted{10, 20, 30, 40};
    // The strokes of exchanging bars a and a + 1: both are erased in white, then the left is drawn
    // black and the right red, twice over. The repeated pair belongs to the expected sequence and
    // must not be folded into one.
    const auto exchange = [](int a) {
        const QString left = QString::number(a);
        const QString right = QString::number(a + 1);
        return QStringList{left + " white", right + " white", left + " black",
                           right + " red",  left + " black",  right + " red"};
    };
    // In the colours column one letter stands for one bar, k for black and r for red. Here 30 has
    // moved to position 2, which is red, and Scan follows it from 1 to 2.
    QTest::newRow("1 compare 10 < 30, exchange") << 1 << exchange(1) << 2 << 4 << 1 << first << "krkk"
                                                 << "compare 2:10 < 1:30 exchange";
    QTest::newRow("2 compare 40 < 30 no")
        << 2 << QStringList{"2 black", "3 red"} << 3 << 4 << 2 << first << "kkrk"
        << "compare 3:40 < 2:30 no";
    QTest::newRow("3 compare 20 < 40, exchange") << 3 << exchange(3) << 4 << 4 << 3 << second << "kkkr"
                                                 << "compare 4:20 < 3:40 exchange";
    // A pass end draws nothing, as bar 4 is already red from the step before. The record names the
    // limit the pass ran to, 4, while the limit column shows the lowered one, 3.
    QTest::newRow("4 pass end") << 4 << QStringList{} << 1 << 3 << 4 << second << "kkkr"
                                << "pass end 4";
    QTest::newRow("5 compare 30 < 10 no")
        << 5 << QStringList{"1 black", "2 red"} << 2 << 3 << 5 << second << "krkr"
        << "compare 2:30 < 1:10 no";
    QTest::newRow("6 compare 20 < 30, exchange") << 6 << exchange(2) << 3 << 3 << 6 << sorted << "kkrr"
                                                 << "compare 3:20 < 2:30 exchange";
    QTest::newRow("7 pass end") << 7 << QStringList{} << 1 << 2 << 7 << sorted << "kkrr"
                                << "pass end 3";
    QTest::newRow("8 compare 20 < 10 no")
        << 8 << QStringList{"1 black", "2 red"} << 2 << 2 << 8 << sorted << "krrr"
        << "compare 2:20 < 1:10 no";
    QTest::newRow("9 pass end") << 9 << QStringList{} << 1 << 1 << 9 << sorted << "krrr"
                                << "pass end 2";
    // With Limit down to 1 no pair is left. Bar 1 is drawn red, and the count stays at 9; a
    // further step repeats the same stroke and changes nothing else.
    QTest::newRow("10 finished") << 10 << QStringList{"1 red"} << 1 << 1 << 9 << sorted << "rrrr"
                                 << "finished";
    QTest::newRow("11 finished") << 11 << QStringList{"1 red"} << 1 << 1 << 9 << sorted << "rrrr"
                                 << "finished";
}

void TestBubblesort::traceOfFourValues()
{
    QFETCH(int, step);
    QFETCH(QStringList, draws);
    QFETCH(int, scan);
    QFETCH(int, limit);
    QFETCH(int, comparisons);
    QFETCH(QList<int>, values);
    QFETCH(QString, colours);
    QFETCH(QString, record);

    initWith(*sorter, {30, 10, 40, 20});
    for (int i = 1; i < step; ++i)
        sorter->Step();
    // Timer and recorder are set up after the replay, so that the draws and the timer check below
    // concern the step under test alone.
    fixture->Timer1.start();
    Recorder recorder(*sorter);
    sorter->Step();

    QCOMPARE(recorder.takeBars(), draws);
    QCOMPARE(sorter->Scan, scan);
    QCOMPARE(sorter->Limit, limit);
    QCOMPARE(sorter->Comparisons, comparisons);
    QCOMPARE(valuesOf(*sorter), values);
    QCOMPARE(barMismatch(*sorter, 4, barColours(colours)), QString());
    QVERIFY(fixture->Timer1.isActive()); // never stopped by Bubblesort
    QCOMPARE(recordText(sorter->LastStep()), record);
}

void TestBubblesort::recordAroundInit_data()
{
    // "pass end 0" is how recordText words a PassEnd record whose limit is 0. 10 is the first step
    // of the worked trace that reads "finished".
    recordAroundInitRows("pass end 0", 10);
}

void TestBubblesort::recordAroundInit()
{
    checkRecordAroundInit(*sorter, {30, 10, 40, 20}, recordText);
}

// The comparison is strict: 20 < 20 is false, so the pair stays as it is and Scan moves on to 2.
// An exchange would show as white strokes ahead of the black and the red one.
void TestBubblesort::equalNeighboursStayInOrder()
{
    initWith(*sorter, {20, 20, 10});
    Recorder recorder(*sorter);
    sorter->Step();
    QCOMPARE(recorder.takeBars(), (QStringList{"1 black", "2 red"}));
    QCOMPARE(sorter->Scan, 2);
}

QTEST_MAIN(TestBubblesort)
#include "tst_bubblesort.moc"
