// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/bubblesort.h"
#include "test_support.h"

#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace test;

// Checks single steps of the bubble sort on a four-value list and on one with equal neighbours.
// The data table holds the state expected after each step, and the test replays the sort up to
// that step before recording it. Qt Test calls init and cleanup around each data row as well, so
// no row depends on the steps of another.
class TestBubblesort : public QObject {
    Q_OBJECT

private slots:
    // The fixture owns the sorter; this raw pointer is valid only until cleanup resets the
    // fixture.
    void init() { sorter = fixture.emplace(11u).sorter.get(); }
    void cleanup() { fixture.reset(); }

    void traceOfFourValues_data();
    void traceOfFourValues();
    void equalNeighboursStayInOrder();

private:
    std::optional<Fixture<TBubblesort>> fixture;
    TBubblesort *sorter = nullptr;
};

void TestBubblesort::traceOfFourValues_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<int>("scan");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("colours");

    const QList<int> first{10, 30, 40, 20};
    const QList<int> second{10, 30, 20, 40};
    const QList<int> sorted{10, 20, 30, 40};
    // An exchange draws both bars white, then the black and red pair twice: exchange(1) starts
    // with "1 white", "2 white" and ends with "1 black", "2 red".
    const auto exchange = [](int a) {
        const QString left = QString::number(a);
        const QString right = QString::number(a + 1);
        return QStringList{left + " white", right + " white", left + " black",
                           right + " red",  left + " black",  right + " red"};
    };
    QTest::newRow("1 compare 10 < 30, exchange") << 1 << exchange(1) << 2 << 4 << 1 << first << "krkk";
    QTest::newRow("2 compare 40 < 30 no")
        << 2 << QStringList{"2 black", "3 red"} << 3 << 4 << 2 << first << "kkrk";
    QTest::newRow("3 compare 20 < 40, exchange") << 3 << exchange(3) << 4 << 4 << 3 << second << "kkkr";
    // A pass end draws nothing but still counts: Comparisons goes from 3 to 4 while Limit drops
    // from 4 to 3 and Scan returns to 1.
    QTest::newRow("4 pass end") << 4 << QStringList{} << 1 << 3 << 4 << second << "kkkr";
    QTest::newRow("5 compare 30 < 10 no")
        << 5 << QStringList{"1 black", "2 red"} << 2 << 3 << 5 << second << "krkr";
    QTest::newRow("6 compare 20 < 30, exchange") << 6 << exchange(2) << 3 << 3 << 6 << sorted << "kkrr";
    QTest::newRow("7 pass end") << 7 << QStringList{} << 1 << 2 << 7 << sorted << "kkrr";
    QTest::newRow("8 compare 20 < 10 no")
        << 8 << QStringList{"1 black", "2 red"} << 2 << 2 << 8 << sorted << "krrr";
    QTest::newRow("9 pass end") << 9 << QStringList{} << 1 << 1 << 9 << sorted << "krrr";
    // Once Limit is 1, a further step only redraws bar 1 in red and leaves Comparisons at 9.
    QTest::newRow("10 finished") << 10 << QStringList{"1 red"} << 1 << 1 << 9 << sorted << "rrrr";
    QTest::newRow("11 finished") << 11 << QStringList{"1 red"} << 1 << 1 << 9 << sorted << "rrrr";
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

    initWith(*sorter, {30, 10, 40, 20});
    // Row 3 runs two steps here, before the recorder exists, so only the third step's draws are
    // compared.
    for (int i = 1; i < step; ++i)
        sorter->Step();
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
}

void TestBubblesort::equalNeighboursStayInOrder()
{
    initWith(*sorter, {20, 20, 10});
    Recorder recorder(*sorter);
    sorter->Step();
    // Swapping equal values would not show in the list, but it would show here as white draws.
    QCOMPARE(recorder.takeBars(), (QStringList{"1 black", "2 red"}));
    QCOMPARE(sorter->Scan, 2);
}

QTEST_MAIN(TestBubblesort)
#include "tst_bubblesort.moc"
