// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/quicksort/quicksort.h"
#include "step_records.h"
#include "test_support.h"

#include <QPainter>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

using namespace test;

namespace {

// The waiting ranges, front first, as pairs of left and right end: 4, 5, 1, 3 means 4..5 and then
// 1..3. Queue is shared by the whole program, not a member of the sorter, and must exist when this
// is called.
QList<int> queueContents()
{
    // The entries start at index 1 of Items, hence the + 1 at both ends.
    return QList<int>(Queue->Items.begin() + 1, Queue->Items.begin() + 1 + Queue->Count);
}

// The picture of bars in the given colours with 2-px range markers: those at `shown` green and
// beneath the bars (in the worked trace every bar that a marker touches is drawn after it), those
// at `erased` white and over the bars. A marker line at x covers columns x - 1 and x from row 10
// down to the baseline, so an erased left marker takes the right edge column off the bar before it.
QString pictureMismatch(TSortieralgorithmus &sorter, const QString &colours, const QList<int> &shown,
                        const QList<int> &erased)
{
    // Bar i is 5 columns wide from column 7 * i - 2, so bar 1 covers 5 to 9 and bar 2 covers 12 to
    // 16. A marker at x = 10 covers columns 9 and 10 and so overlaps the last column of bar 1.
    const int baseline = sorter.Baseline;
    QImage expected(sorter.Panel->size(), QImage::Format_RGB32);
    expected.fill(White);
    QPainter painter(&expected);
    const auto paintMarkers = [&](const QList<int> &xs, const QColor &colour) {
        for (const int x : xs)
            painter.fillRect(QRect(x - 1, 10, 2, baseline - 10), colour);
    };
    // The order of painting is part of the expectation: green markers, bars over them, white
    // markers last. Another order would give wrong pixels wherever a marker and a bar share a
    // column.
    paintMarkers(shown, Green);
    const QVector<QColor> bars = barColours(colours);
    for (int i = 1; i <= bars.size(); ++i)
        painter.fillRect(QRect(7 * i - 2, baseline - sorter.Values[i], 5, sorter.Values[i]), bars[i - 1]);
    paintMarkers(erased, White);
    // Painting has to be over before the pixels are read. The comparison then returns at the first
    // differing pixel, row by row, with its place and both colours, and an empty text if there is
    // none.
    painter.end();

    const QImage &picture = sorter.Panel->picture();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(picture.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
    return {};
}

// What the last step decided, in the trace's own words: "take, left 1:50, right 5:30, exchange"
// takes a range and finds 50 at the left index and 30 at the right one, before exchanging them.
// Where the left index moved on, the right one is given by its position alone, unread.
QString recordText(const TQuicksort::StepRecord &record)
{
    using Record = TQuicksort::StepRecord;
    // Three kinds are complete with one phrase. A partition step leaves the switch and is put
    // together below from its parts, in the order in which the step does them: take, compare,
    // close.
    switch (record.kind) {
    case Record::Kind::None:
        return QStringLiteral("none");
    case Record::Kind::NoQueue:
        return QStringLiteral("no queue");
    case Record::Kind::Finished:
        return QStringLiteral("finished");
    case Record::Kind::Partition:
        break;
    }
    QStringList parts;
    if (record.tookRange)
        parts << QStringLiteral("take");
    switch (record.comparison) {
    case Record::Comparison::None:
        break;
    // The step decided on the left value alone. The record's right value is therefore not printed,
    // just the position, as in "left 2:10, right 4, left moves".
    case Record::Comparison::LeftMoves:
        parts << "left " + positionValue(record.left, record.leftValue)
              << QStringLiteral("right %1").arg(record.right) << QStringLiteral("left moves");
        break;
    case Record::Comparison::RightMoves:
    case Record::Comparison::Exchange:
        parts << "left " + positionValue(record.left, record.leftValue)
              << "right " + positionValue(record.right, record.rightValue)
              << (record.comparison == Record::Comparison::Exchange ? QStringLiteral("exchange")
                                                                    : QStringLiteral("right moves"));
        break;
    }
    // A comparison that makes the indexes cross also closes the range in the same step. The right
    // part is named before the left one, the order in which they enter the queue.
    if (record.closed) {
        parts << QStringLiteral("close");
        if (record.pushedRight)
            parts << QStringLiteral("push right");
        if (record.pushedLeft)
            parts << QStringLiteral("push left");
        if (!record.pushedRight && !record.pushedLeft)
            parts << QStringLiteral("push nothing");
    }
    return parts.join(QStringLiteral(", "));
}

// Steps until the run switches Timer1 off, at most `limit` times, and returns how many it took.
int stepUntilComplete(TQuicksort &sorter, QTimer &timer, int limit, const std::function<void()> &afterStep)
{
    // The timer serves as the sign of completion: a finished run switches it off, so it has to be
    // running first. The steps themselves are called directly. The limit ends the loop if a run
    // never completes, so callers check the timer afterwards.
    timer.start();
    int steps = 0;
    while (timer.isActive() && steps < limit) {
        sorter.Step();
        ++steps;
        afterStep();
    }
    // The count includes the last step, which finds the queue empty and sorts nothing. The worked
    // trace would give 9.
    return steps;
}

} // namespace

class TestQuicksort : public QObject {
    Q_OBJECT

private slots:
    // Each row gets its own sorter from a new fixture. The pointer is borrowed from it and ends
    // with cleanup.
    void init() { sorter = fixture.emplace(1u).sorter.get(); }
    void cleanup() { fixture.reset(); }

    void workedTrace_data();
    void workedTrace();
    void firstStepTakesTheWholeRange_data();
    void firstStepTakesTheWholeRange();
    void twoPositionRanges_data();
    void twoPositionRanges();
    void recordAroundInit_data();
    void recordAroundInit();
    void equalValuesExchangeAtEveryComparison();
    void sortsIntoAscendingOrder_data();
    void sortsIntoAscendingOrder();
    void newInitMidSortDiscardsTheOldQueue();
    void stepPendingDuringInitActsOnTheOldRun_data();
    void stepPendingDuringInitActsOnTheOldRun();
    void everyInitReplacesTheQueue();

private:
    std::optional<Fixture<TQuicksort>> fixture;
    TQuicksort *sorter = nullptr;
};

// The run of 50 10 40 20 30, replayed up to `step`, which is then checked: what it drew in order,
// the state it left, and the picture.
void TestQuicksort::workedTrace_data()
{
    // Apart from draws and record, the columns hold the state after the step. In colours a dash is
    // a black bar, r a red one at the left index and b a blue one at the right index. The marker
    // lists name the x of lines still visible and of lines already erased.
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("pivot");
    QTest::addColumn<QList<int>>("queue");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QList<int>>("shownMarkers");
    QTest::addColumn<QList<int>>("erasedMarkers");
    QTest::addColumn<bool>("timerRuns");
    QTest::addColumn<QString>("record");

    // The pivot is the value in the middle of the range: (1 + 5) / 2 = 3, which holds 40. Markers
    // stand at 7 * 1 - 4 = 3 and 7 * 5 + 4 = 39. 50 and 30 change places, and the indexes move
    // inwards to 2 and 4.
    QTest::newRow("1: takes 1..5 and exchanges 1 and 5")
        << 1 << QStringList{"line x=3 green", "line x=39 green", "1 black", "1 red", "5 black",
                            "5 blue",         "1 white",         "5 white", "1 red", "5 blue",
                            "1 black",        "2 red",           "5 black", "4 blue"}
        << QList<int>{30, 10, 40, 20, 50} << 2 << 4 << 40 << QList<int>{} << "-r-b-" << QList<int>{3, 39}
        << QList<int>{} << true << "take, left 1:50, right 5:30, exchange";
    // 10 is smaller than the pivot 40, so the left index goes from 2 to 3. One step makes one such
    // decision, and the right index waits at 4.
    QTest::newRow("2: left index moves past 10")
        << 2 << QStringList{"2 black", "3 red"} << QList<int>{30, 10, 40, 20, 50} << 3 << 4 << 40
        << QList<int>{} << "--rb-" << QList<int>{3, 39} << QList<int>{} << true
        << "left 2:10, right 4, left moves";
    // After exchanging 40 and 20 the indexes have crossed, left 4 and right 3, which closes 1..5.
    // Its parts are 4..5 and 1..3. The right one is queued first and is therefore the one step 4
    // takes.
    QTest::newRow("3: exchanges 3 and 4, pushes 4..5 then 1..3")
        << 3 << QStringList{"3 white", "4 white", "3 red",  "4 blue",         "3 black",
                            "4 red",   "4 black", "3 blue", "line x=3 white", "line x=39 white"}
        << QList<int>{30, 10, 20, 40, 50} << 4 << 3 << 40 << QList<int>{4, 5, 1, 3} << "--b--" << QList<int>{}
        << QList<int>{3, 39} << true << "left 3:40, right 4:20, exchange, close, push right, push left";
    // The middle of 4..5 rounds down to 4, so the pivot is 40 again. 50 is greater and the right
    // index moves to 4. Both indexes now share bar 4, which shows blue because that is drawn last.
    QTest::newRow("4: takes 4..5, right index moves past 50")
        << 4 << QStringList{"line x=24 green", "line x=39 green", "4 black", "4 red",
                            "3 black",         "5 blue",          "5 black", "4 blue"}
        << QList<int>{30, 10, 20, 40, 50} << 4 << 4 << 40 << QList<int>{1, 3} << "---b-" << QList<int>{24, 39}
        << QList<int>{} << true << "take, left 4:40, right 5:50, right moves";
    // The exchange is carried out even for one position, so bar 4 is erased twice. The indexes end
    // at 5 and 3, and the parts 4..3 and 5..5 have fewer than two positions, too few to be queued.
    // The range 1..3 is still waiting.
    QTest::newRow("5: exchanges 4 with itself, pushes nothing")
        << 5 << QStringList{"4 white", "4 white", "4 red",  "4 blue",          "4 black",
                            "5 red",   "4 black", "3 blue", "line x=24 white", "line x=39 white"}
        << QList<int>{30, 10, 20, 40, 50} << 5 << 3 << 40 << QList<int>{1, 3} << "--b-r" << QList<int>{}
        << QList<int>{24, 39} << true << "left 4:40, right 4:40, exchange, close, push nothing";
    // The pivot of 1..3 is the 10 at position 2. Bars 5 and 3 still carry the colours of the
    // previous range and are drawn black when the indexes jump to the new one.
    QTest::newRow("6: takes 1..3, right index moves past 20")
        << 6 << QStringList{"line x=3 green", "line x=25 green", "5 black", "1 red",
                            "3 black",        "3 blue",          "3 black", "2 blue"}
        << QList<int>{30, 10, 20, 40, 50} << 1 << 2 << 10 << QList<int>{} << "rb---" << QList<int>{3, 25}
        << QList<int>{} << true << "take, left 1:30, right 3:20, right moves";
    // The left part is 1..1 and needs no sorting, so just 2..3 is queued.
    QTest::newRow("7: exchanges 1 and 2, pushes 2..3")
        << 7 << QStringList{"1 white", "2 white", "1 red",  "2 blue",         "1 black",
                            "2 red",   "2 black", "1 blue", "line x=3 white", "line x=25 white"}
        << QList<int>{10, 30, 20, 40, 50} << 2 << 1 << 10 << QList<int>{2, 3} << "b----" << QList<int>{}
        << QList<int>{3, 25} << true << "left 1:30, right 2:10, exchange, close, push right";
    // The pivot is 30 at position 2, since (2 + 3) / 2 rounds down. Neither 30 nor 20 lets an
    // index move on, so taking, exchanging and closing fall into one step.
    QTest::newRow("8: takes 2..3, exchanges and closes it in one step")
        << 8 << QStringList{"line x=10 green", "line x=25 green", "2 black",         "2 red",
                            "1 black",         "3 blue",          "2 white",         "3 white",
                            "2 red",           "3 blue",          "2 black",         "3 red",
                            "3 black",         "2 blue",          "line x=10 white", "line x=25 white"}
        << QList<int>{10, 20, 30, 40, 50} << 3 << 2 << 30 << QList<int>{} << "-b---" << QList<int>{}
        << QList<int>{10, 25} << true << "take, left 2:30, right 3:20, exchange, close, push nothing";
    // Nothing is drawn and the indexes and the pivot keep their last values, so bar 2 remains
    // blue. Comparisons still goes up, to 9.
    QTest::newRow("9: complete, switches the timer off")
        << 9 << QStringList{} << QList<int>{10, 20, 30, 40, 50} << 3 << 2 << 30 << QList<int>{} << "-b---"
        << QList<int>{} << QList<int>{10, 25} << false << "finished";
    QTest::newRow("10: complete again, switches the timer off again")
        << 10 << QStringList{} << QList<int>{10, 20, 30, 40, 50} << 3 << 2 << 30 << QList<int>{} << "-b---"
        << QList<int>{} << QList<int>{10, 25} << false << "finished";
}

void TestQuicksort::workedTrace()
{
    QFETCH(int, step);
    QFETCH(QStringList, draws);
    QFETCH(QList<int>, values);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, pivot);
    QFETCH(QList<int>, queue);
    QFETCH(QString, colours);
    QFETCH(QList<int>, shownMarkers);
    QFETCH(QList<int>, erasedMarkers);
    QFETCH(bool, timerRuns);
    QFETCH(QString, record);

    initWith(*sorter, {50, 10, 40, 20, 30});
    // The starting point: all bars black and no marker, so that any colour found later comes from
    // the steps.
    QCOMPARE(pictureMismatch(*sorter, "-----", {}, {}), QString());
    for (int n = 1; n < step; ++n)
        sorter->Step();
    // Started after the replay, and the recorder likewise, so that both tell of the last step
    // alone.
    fixture->Timer1.start();
    Recorder recorder(*sorter);
    sorter->Step();

    // Strokes of a marker have 0 as their bar and are 2 wide. The check on the canvas further down
    // makes sure that the pen is back at bar width when the step ends, markers or not.
    for (const Stroke &stroke : std::as_const(recorder.strokes))
        QCOMPARE(stroke.width, stroke.bar ? BarWidth : 2);
    QCOMPARE(recorder.takeBars(), draws);
    QCOMPARE(sorter->Panel->canvas().penWidth(), BarWidth);
    QCOMPARE(valuesOf(*sorter), values);
    QCOMPARE(sorter->LeftIndex, left);
    QCOMPARE(sorter->RightIndex, right);
    QCOMPARE(sorter->PivotValue, pivot);
    QCOMPARE(queueContents(), queue);
    // Every call of Step counts, whether it compares or just finds the queue empty, so the counter
    // equals the step number throughout the trace.
    QCOMPARE(sorter->Comparisons, step);
    QCOMPARE(fixture->Timer1.isActive(), timerRuns);
    QCOMPARE(pictureMismatch(*sorter, colours, shownMarkers, erasedMarkers), QString());
    QVERIFY(onlyTheFiveColours(sorter->Panel->picture()));
    QCOMPARE(recordText(sorter->LastStep()), record);
}

void TestQuicksort::firstStepTakesTheWholeRange_data()
{
    // The pivot position is (1 + count) / 2 rounded down: 11 / 2 gives 5 and 101 / 2 gives 50.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pivotPosition");
    QTest::newRow("10 values") << 10 << 5;
    QTest::newRow("100 values") << 100 << 50;
}

void TestQuicksort::firstStepTakesTheWholeRange()
{
    QFETCH(int, count);
    QFETCH(int, pivotPosition);
    ItemCount = count;
    sorter->Init();
    // A copy, not a reference: the step may already move values, and the pivot has to be looked up
    // in the order from before it.
    const std::array before = sorter->Values;
    Recorder recorder(*sorter);

    sorter->Step();

    QCOMPARE(sorter->Comparisons, 1);
    QCOMPARE(sorter->RangeLeft, 1);
    QCOMPARE(sorter->RangeRight, count);
    QCOMPARE(sorter->PivotValue, before[pivotPosition]);
    QVERIFY(queueContents().isEmpty());
    const QString right = QString::number(count);
    // The values are random here, so just the first six draws are known in advance: two markers,
    // then the end bars in their index colours. What follows depends on the comparison.
    QCOMPARE(recorder.takeBars().mid(0, 6),
             (QStringList{"line x=3 green", QStringLiteral("line x=%1 green").arg(7 * count + 4), "1 black",
                          "1 red", right + " black", right + " blue"}));

    // Both ends of each marker are probed, at row 10 and just above the baseline, and the columns
    // beside them. The column left of the right marker is left out because the last bar reaches
    // it: with 10 values bar 10 covers 68 to 72 and the marker 73 and 74.
    const QImage &picture = sorter->Panel->picture();
    const int rightMarker = 7 * count + 4;
    for (const int y : {10, sorter->Baseline - 1}) {
        for (const int x : {2, 3, rightMarker - 1, rightMarker})
            QCOMPARE(picture.pixelColor(x, y), Green);
        for (const int x : {1, 4, rightMarker + 1})
            QCOMPARE(picture.pixelColor(x, y), White);
    }
    QCOMPARE(picture.pixelColor(3, 9), White);
}

// A range of two positions, here 1..2, stepped until it is closed; the draws of all its steps in
// order, "/" between two steps.
void TestQuicksort::twoPositionRanges_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("draws");
    QTest::addColumn<QList<int>>("sorted");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QStringList>("records");

    const QStringList take{"line x=3 green", "line x=18 green", "1 black", "1 red", "2 black", "2 blue"};
    const QStringList close{"line x=3 white", "line x=18 white"};
    const QStringList exchange{"1 white", "2 white", "1 red",   "2 blue",
                               "1 black", "2 red",   "2 black", "1 blue"};
    // The pivot is 10. 20 is greater, so the right index moves to 1, and the second step exchanges
    // bar 1 with itself. The right index ends at 0, one below the range, where there is no bar, so
    // nothing is left blue.
    QTest::newRow("ascending: right index moves onto the left bar, then it is exchanged with itself")
        << QList<int>{10, 20}
        << take + QStringList{"2 black", "1 blue", "/",       "1 white", "1 white",
                              "1 red",   "1 blue", "1 black", "2 red",   "1 black"} +
               close
        << QList<int>{10, 20} << 2 << 0 << "-r"
        << QStringList{"take, left 1:10, right 2:20, right moves",
                       "left 1:10, right 1:10, exchange, close, push nothing"};
    QTest::newRow("descending: exchanged and closed at once")
        << QList<int>{20, 10} << take + exchange + close << QList<int>{10, 20} << 2 << 1 << "b-"
        << QStringList{"take, left 1:20, right 2:10, exchange, close, push nothing"};
    // A value equal to the pivot stops both indexes, so equal values are exchanged like unequal
    // ones.
    QTest::newRow("equal: exchanged and closed at once")
        << QList<int>{15, 15} << take + exchange + close << QList<int>{15, 15} << 2 << 1 << "b-"
        << QStringList{"take, left 1:15, right 2:15, exchange, close, push nothing"};
}

void TestQuicksort::twoPositionRanges()
{
    QFETCH(QList<int>, values);
    QFETCH(QStringList, draws);
    QFETCH(QList<int>, sorted);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, colours);
    QFETCH(QStringList, records);

    initWith(*sorter, values);
    Recorder recorder(*sorter);
    QStringList drawn;
    QStringList decided;
    // The separators tell how many steps the row takes: one "/" means two steps, none means one.
    const int steps = static_cast<int>(draws.count(QStringLiteral("/"))) + 1;
    for (int n = 1; n <= steps; ++n) {
        if (n > 1)
            drawn << QStringLiteral("/");
        sorter->Step();
        drawn << recorder.takeBars();
        decided << recordText(sorter->LastStep());
    }

    QCOMPARE(drawn, draws);
    QCOMPARE(decided, records);
    QCOMPARE(valuesOf(*sorter), sorted);
    QCOMPARE(sorter->LeftIndex, left);
    QCOMPARE(sorter->RightIndex, right);
    // The range is closed and no other one waits. A further step would just find the run complete.
    QVERIFY(sorter->NeedRange);
    QVERIFY(Queue->IsEmpty());
    QCOMPARE(barMismatch(*sorter, 2, barColours(colours)), QString());
}

void TestQuicksort::recordAroundInit_data()
{
    // 9 is the first step of the worked trace that reads "finished", and "no queue" is the wording
    // for a sorter whose queue does not exist yet.
    recordAroundInitRows("no queue", 9);
}

void TestQuicksort::recordAroundInit()
{
    checkRecordAroundInit(*sorter, {50, 10, 40, 20, 30}, recordText);
}

void TestQuicksort::equalValuesExchangeAtEveryComparison()
{
    initWith(*sorter, QList<int>(10, 77));
    Recorder recorder(*sorter);
    QList<int> erasedBarsPerStep;
    // Counts the white bar strokes of one step and then empties the recorder for the next. White
    // marker strokes are left out by the test of stroke.bar. An exchange erases two bars, or one
    // bar twice, so it counts 2 either way.
    const int steps = stepUntilComplete(*sorter, fixture->Timer1, 1000, [&] {
        const auto erasedBars =
            std::count_if(recorder.strokes.cbegin(), recorder.strokes.cend(),
                          [](const Stroke &stroke) { return stroke.bar && stroke.colour == White; });
        erasedBarsPerStep << static_cast<int>(erasedBars);
        recorder.strokes.clear();
    });

    QVERIFY(!fixture->Timer1.isActive());
    // Every step but the last, which only finds the queue empty, exchanges two bars.
    QCOMPARE(erasedBarsPerStep, QList<int>(steps - 1, 2) << 0);
    QCOMPARE(valuesOf(*sorter), QList<int>(10, 77));
}

void TestQuicksort::sortsIntoAscendingOrder_data()
{
    QTest::addColumn<QList<int>>("values"); // empty: random ones
    QTest::addColumn<int>("count");

    QList<int> ascending;
    QList<int> organPipe;
    // The rising values run from 10 to 307. The organ pipe climbs to 157 at i = 49, has 157 again
    // at i = 50 and falls back to 10, so each of its values occurs twice.
    for (int i = 0; i < 100; ++i) {
        ascending << 10 + 3 * i;
        organPipe << 10 + 3 * std::min(i, 99 - i);
    }
    QList<int> descending(ascending.crbegin(), ascending.crend());
    // The size control offers 10..100, but a run of one or two values must also stay inside itself.
    QTest::newRow("1 value") << QList<int>{} << 1;
    QTest::newRow("2 random") << QList<int>{} << 2;
    QTest::newRow("10 random") << QList<int>{} << 10;
    QTest::newRow("100 random") << QList<int>{} << 100;
    QTest::newRow("100 ascending") << ascending << 100;
    QTest::newRow("100 descending") << descending << 100;
    QTest::newRow("100 rising then falling") << organPipe << 100;
    QTest::newRow("100 equal") << QList<int>(100, 120) << 100;
}

void TestQuicksort::sortsIntoAscendingOrder()
{
    QFETCH(QList<int>, values);
    QFETCH(int, count);
    ItemCount = count;
    if (values.isEmpty())
        sorter->Init();
    else
        initWith(*sorter, values);
    // Taken from the sorter after its values are set, so the random rows are checked in the same
    // way as the fixed ones.
    QList<int> expected = valuesOf(*sorter);
    std::sort(expected.begin(), expected.end());

    Recorder recorder(*sorter);
    int mostQueued = 0;
    bool oddQueue = false;
    QString outside;
    // The limit grows with the square of the count, 100000 steps for 100 values, so that a run
    // that never completes fails the test instead of hanging it.
    const int steps = stepUntilComplete(*sorter, fixture->Timer1, 10 * count * count, [&] {
        mostQueued = std::max(mostQueued, static_cast<int>(Queue->Count));
        oddQueue = oddQueue || Queue->Count % 2 != 0;
        const TQuicksort &q = *sorter;
        // The bounds apply while a range is being worked on. Once it is closed NeedRange is set
        // and the indexes may have crossed or left it, as 2 and 0 do for the range 1..2 in
        // ascending order.
        const bool inside = q.NeedRange || (1 <= q.RangeLeft && q.RangeRight <= count &&
                                            q.RangeLeft <= q.LeftIndex && q.LeftIndex <= q.RangeRight &&
                                            q.RangeLeft - 1 <= q.RightIndex && q.RightIndex <= q.RangeRight);
        // Just the first violation is kept, since later ones may be no more than its consequences.
        if (!inside && outside.isEmpty())
            outside = QStringLiteral("range %1..%2, indexes %3 and %4 at comparison %5")
                          .arg(q.RangeLeft)
                          .arg(q.RangeRight)
                          .arg(q.LeftIndex)
                          .arg(q.RightIndex)
                          .arg(q.Comparisons);
    });

    QVERIFY2(!fixture->Timer1.isActive(), "the run did not complete");
    QCOMPARE(valuesOf(*sorter), expected);
    QCOMPARE(sorter->Comparisons, steps);
    // Waiting ranges do not overlap and have at least two positions each. They take two entries
    // apiece, so there cannot be more entries than values, and an odd count would mean half a
    // range.
    QVERIFY(mostQueued <= count);
    QVERIFY(!oddQueue);
    QCOMPARE(outside, QString());
    QVERIFY(onlyTheFiveColours(sorter->Panel->picture()));
    // A marker has bar 0 and passes; a bar beyond the run fails.
    for (const Stroke &stroke : std::as_const(recorder.strokes))
        QVERIFY2(stroke.bar <= count, qPrintable(QStringLiteral("bar %1 drawn").arg(stroke.bar)));
}

void TestQuicksort::newInitMidSortDiscardsTheOldQueue()
{
    ItemCount = 10;
    sorter->Init();
    // Four entries are two waiting ranges. The loop stops there, with work left over, and its
    // bound of 100 steps is followed by a check, so the test cannot pass without an old queue
    // worth discarding.
    for (int n = 0; n < 100 && Queue->Count < 4; ++n)
        sorter->Step();
    QVERIFY2(Queue->Count >= 4, "the old run never had two ranges waiting");

    ItemCount = 20;
    sorter->Init();
    // A single range over the new run, nothing of the old ones. The first step then puts its right
    // marker at 7 * 20 + 4 = 144.
    QCOMPARE(queueContents(), (QList<int>{1, 20}));
    QCOMPARE(Queue->capacity(), 500);
    QCOMPARE(sorter->Comparisons, 0);
    QCOMPARE(sorter->LeftIndex, 1);
    QCOMPARE(sorter->RightIndex, 20);
    QVERIFY(sorter->NeedRange);
    QCOMPARE(barMismatch(*sorter, 20, allBars(20, Black)), QString());

    Recorder recorder(*sorter);
    sorter->Step();
    QCOMPARE(recorder.takeBars().mid(0, 2), (QStringList{"line x=3 green", "line x=144 green"}));
    QCOMPARE(sorter->RangeRight, 20);
}

// A step pending when Init starts runs inside its Fill, on what the previous run left; Init then
// discards everything it did except switching the timer off.
void TestQuicksort::stepPendingDuringInitActsOnTheOldRun_data()
{
    QTest::addColumn<QString>("previousRun");
    QTest::addColumn<bool>("timerRuns");
    QTest::newRow("no run yet: only counts") << "none" << true;
    QTest::newRow("started: takes the first range and draws") << "started" << true;
    QTest::newRow("complete: switches the timer off") << "complete" << false;
}

void TestQuicksort::stepPendingDuringInitActsOnTheOldRun()
{
    QFETCH(QString, previousRun);
    QFETCH(bool, timerRuns);
    ItemCount = 10;
    // Without a queue the step meets the state from before the very first run. Queue outlives the
    // sorter's runs, so it has to be removed by hand.
    if (previousRun == u"none") {
        Queue.reset();
    } else {
        sorter->Init();
        if (previousRun == u"complete")
            stepUntilComplete(*sorter, fixture->Timer1, 10000, [] {});
    }
    // A completed run has switched the timer off. It is started again so that the pending step's
    // switching it off can be seen.
    fixture->Timer1.start();
    int pendingSteps = 0;
    // The queued call waits until events are processed. Nothing in this function does that apart
    // from Init, so a count of 1 afterwards shows that the step ran inside it.
    QMetaObject::invokeMethod(
        sorter->Panel.data(),
        [&] {
            ++pendingSteps;
            sorter->Step();
        },
        Qt::QueuedConnection);

    sorter->Init();

    QCOMPARE(pendingSteps, 1);
    QCOMPARE(fixture->Timer1.isActive(), timerRuns);
    // The pending step had raised the counter, so 0 shows that Init resets it after filling, not
    // before.
    QCOMPARE(sorter->Comparisons, 0);
    QCOMPARE(queueContents(), (QList<int>{1, 10}));
    QCOMPARE(sorter->LeftIndex, 1);
    QCOMPARE(sorter->RightIndex, 10);
    QVERIFY(sorter->NeedRange);
    QCOMPARE(barMismatch(*sorter, 10, allBars(10, Black)), QString());
}

// Leaks of the replaced queues show in the sanitizer build.
void TestQuicksort::everyInitReplacesTheQueue()
{
    ItemCount = 10;
    // Four steps per run leave the old queue in use, not freshly made, when the next Init replaces
    // it.
    for (int run = 0; run < 200; ++run) {
        sorter->Init();
        QCOMPARE(queueContents(), (QList<int>{1, 10}));
        QCOMPARE(Queue->capacity(), 500);
        for (int step = 0; step < 4; ++step)
            sorter->Step();
    }
}

QTEST_MAIN(TestQuicksort)
#include "tst_quicksort.moc"
