// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/sorting_panel.h"
#include "test_support.h"

#include <QPainter>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace test;

namespace {

// The base alone, its bar drawing opened to the tests.
class PanelUnderTest : public TSortieralgorithmus {
public:
    using TSortieralgorithmus::DrawBar;
};

} // namespace

// Tests the part that all sorters share, without any sorting: Fill makes random values and draws
// them as bars on the panel, and DrawBar recolours one of them. Expected values can be fixed
// because Fill seeds its generator from a tick source that the tests control. Many tests fill
// once, keep the picture, disturb it and compare with a later fill, which works only while the
// tick stays the same.
class TestSortingPanel : public QObject {
    Q_OBJECT

private slots:
    // A new fixture for each row brings a panel that has not been drawn on; the pointer is
    // borrowed from it and ends with cleanup.
    void init() { sorter = fixture.emplace(1u).sorter.get(); }
    void cleanup() { fixture.reset(); }

    void generatorKnownAnswers();
    void createPutsBlankWhitePanelOnTheWindow();
    void fillDrawsClearingThenBlackBarsInOrder();
    void fillWithSameTickGivesSameValues();
    void tenBarsStandAtSevenPixelSteps();
    void valuesCoverTheirRange_data();
    void valuesCoverTheirRange();
    void baselineFollowsHeightOnlyAtNextFill();
    void eraseLeavesNeighboursAndRedrawMatchesFreshFill();
    void fillWipesEarlierDrawings();
    void pendingEventsRunInsideFillBeforeClearing();
    void newerRunStartedInsideFillKeepsItsValuesInBlack();
    void repaintShowsTheKeptPicture();
    void verticalLinesMatchStrokedLines_data();
    void verticalLinesMatchStrokedLines();

private:
    std::optional<Fixture<PanelUnderTest>> fixture;
    PanelUnderTest *sorter = nullptr;
};

void TestSortingPanel::generatorKnownAnswers()
{
    // MT19937 seeded with 1 yields 1791095845, 4282876139, 3093770124, 4005303368, 491263.
    reseedRandom(1);
    // The result is the generator's number scaled to the bound and cut off, not a remainder:
    // 1791095845 is about 0.417 of 2^32, and 0.417 of 340 gives 141.
    QCOMPARE(randomBelow(340), 141u);
    QCOMPARE(randomBelow(340), 339u);
    QCOMPARE(randomBelow(150), 108u);
    // A bound of 1 leaves 0 as the only result, yet still uses up a number: the next call gets the
    // fifth one, 491263, which is small enough to give 0 for 340.
    QCOMPARE(randomBelow(1), 0u);
    QCOMPARE(randomBelow(340), 0u);
}

void TestSortingPanel::createPutsBlankWhitePanelOnTheWindow()
{
    QCOMPARE(sorter->Panel->parentWidget(), &fixture->window);
    QCOMPARE(sorter->Panel->geometry(), QRect(10, 10, 710, 360));
    QCOMPARE(sorter->Baseline, 360);
    QCOMPARE(sorter->Comparisons, 0);
    // Bars are numbered from 1, so the array has MaxItemCount + 1 entries and index 0 is checked
    // along with the rest.
    for (int i = 0; i <= MaxItemCount; ++i)
        QCOMPARE(sorter->Values[i], 0);
    QVERIFY(sorter->Panel->picture().isNull()); // no picture is kept before the first draw
    // Grabbing the widget paints it even though no picture is kept yet, so this is the blank look:
    // white inside, with the bevel at the edge.
    const QImage picture = sorter->Panel->grab().toImage();
    QCOMPARE(picture.size(), QSize(710, 360));
    QCOMPARE(picture.pixelColor(355, 180), White);
    QVERIFY(picture.pixelColor(0, 0) != White); // the bevel
}

void TestSortingPanel::fillDrawsClearingThenBlackBarsInOrder()
{
    ItemCount = 5;
    // A pen as a range marker would leave it; Fill must set its own width and colour instead of
    // inheriting these.
    sorter->Panel->canvas().setPenWidth(2);
    sorter->Panel->canvas().setPenColor(Green);
    QVector<DrawCall> calls;
    sorter->Panel->canvas().setRecorder([&](const DrawCall &call) { calls << call; });
    sorter->Fill(340);

    QCOMPARE(calls.size(), 6);
    QCOMPARE(calls[0].kind, DrawCall::Kind::Rectangle);
    // The clearing rectangle reaches 10 px past the 710 x 360 panel on every side, so its outline
    // cannot show inside.
    QCOMPARE(calls[0].from, QPoint(-10, -10));
    QCOMPARE(calls[0].to, QPoint(720, 370));
    // The generator's numbers for seed 1, scaled to 340, plus the smallest height of 10: 141 + 10
    // = 151, 339 + 10 = 349, and 0 + 10 for the last.
    const int expected[] = {151, 349, 254, 327, 10};
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(sorter->Values[i], expected[i - 1]);
        QCOMPARE(calls[i].kind, DrawCall::Kind::Line);
        QCOMPARE(calls[i].from, QPoint(7 * i, 360));
        QCOMPARE(calls[i].to, QPoint(7 * i, 360 - expected[i - 1]));
        QCOMPARE(calls[i].penColor, Black);
        QCOMPARE(calls[i].penWidth, 5);
    }
    QCOMPARE(sorter->Panel->canvas().penColor(), Black);
    QCOMPARE(sorter->Panel->canvas().penWidth(), BarWidth);
}

void TestSortingPanel::fillWithSameTickGivesSameValues()
{
    TSortieralgorithmus other;
    // A different height changes the baseline but must not affect the values, which depend on tick
    // and bound alone.
    other.Panel->resize(710, 170);
    setTickSource([] { return 123456u; });
    sorter->Fill(150);
    other.Fill(150);
    QCOMPARE(other.Baseline, 170);
    QCOMPARE(other.Values, sorter->Values);

    setTickSource([] { return 123457u; });
    other.Fill(150);
    QVERIFY(other.Values != sorter->Values);
}

void TestSortingPanel::tenBarsStandAtSevenPixelSteps()
{
    ItemCount = 10;
    sorter->Fill(340);
    QCOMPARE(barMismatch(*sorter, 10, allBars(10, Black)), QString());
    QVERIFY(onlyTheFiveColours(sorter->Panel->picture()));
}

void TestSortingPanel::valuesCoverTheirRange_data()
{
    QTest::addColumn<int>("bound");
    QTest::newRow("comparison, 150") << 150;
    QTest::newRow("single, 340") << 340;
}

void TestSortingPanel::valuesCoverTheirRange()
{
    QFETCH(int, bound);
    std::uint32_t tick = 0;
    // Captured by reference, so the loop variable below is the tick and each fill gets another
    // seed.
    setTickSource([&tick] { return tick; });
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (tick = 0; tick < 300; ++tick) {
        sorter->Fill(bound);
        for (int i = 1; i <= ItemCount; ++i) {
            lowest = std::min(lowest, sorter->Values[i]);
            highest = std::max(highest, sorter->Values[i]);
        }
    }
    // Heights are a random number below the bound plus 10, so the extremes are 10 and bound + 9:
    // 159 for 150 and 349 for 340. Fewer ticks could miss one of them by chance.
    QCOMPARE(lowest, 10);
    QCOMPARE(highest, bound + 9);
}

void TestSortingPanel::baselineFollowsHeightOnlyAtNextFill()
{
    sorter->Fill(340);
    sorter->Panel->resize(710, 170);
    // Resizing alone leaves the baseline where the existing bars stand; the next fill takes the
    // new height and makes a picture of the new size.
    QCOMPARE(sorter->Baseline, 360);
    ItemCount = 20;
    sorter->Fill(150);
    QCOMPARE(sorter->Baseline, 170);
    QCOMPARE(sorter->Panel->picture().size(), QSize(710, 170));
    QCOMPARE(barMismatch(*sorter, 20, allBars(20, Black)), QString());
}

void TestSortingPanel::eraseLeavesNeighboursAndRedrawMatchesFreshFill()
{
    sorter->Fill(340);
    const QImage fresh = sorter->Panel->picture().copy();
    // The first bar, one in the middle and the last of a full panel.
    for (int bar : {1, 37, 100}) {
        sorter->DrawBar(bar, White);
        const QImage erased = sorter->Panel->picture();
        for (int x = 0; x < erased.width(); ++x)
            for (int y = 0; y < erased.height(); ++y) {
                // Bar 37 covers columns 257 to 261. Bars are 5 px wide at steps of 7, so erasing
                // one over its full width cannot touch its neighbours.
                const bool inBar = x >= 7 * bar - 2 && x <= 7 * bar + 2;
                QCOMPARE(erased.pixelColor(x, y), inBar ? White : fresh.pixelColor(x, y));
            }
        // Erasing only paints over the bar and leaves its value alone, so the same call in black
        // restores it to the pixel.
        sorter->DrawBar(bar, Black);
        QCOMPARE(sorter->Panel->picture(), fresh);
    }
}

void TestSortingPanel::fillWipesEarlierDrawings()
{
    sorter->Fill(340);
    const QImage fresh = sorter->Panel->picture().copy();
    // A fill of 340 reaches 349 at most, so this bar sticks out above anything the next fill draws
    // and vanishes only if the whole panel is cleared.
    sorter->Values[4] = 355; // taller than any fill makes
    sorter->DrawBar(4, Red);
    sorter->DrawBar(9, Blue);
    Canvas &canvas = sorter->Panel->canvas();
    canvas.setPenWidth(2);
    canvas.setPenColor(Green);
    canvas.moveTo(3, 360);
    canvas.lineTo(3, 10);
    QVERIFY(sorter->Panel->picture() != fresh);
    QVERIFY(onlyTheFiveColours(sorter->Panel->picture()));

    // The tick has not changed, so the fill repeats the same values and any difference would be a
    // leftover.
    sorter->Fill(340);
    QCOMPARE(sorter->Panel->picture(), fresh);
}

void TestSortingPanel::pendingEventsRunInsideFillBeforeClearing()
{
    ItemCount = 10;
    int ranDuringFill = 0;
    // Queued, so it waits until events are processed; nothing does that here before Fill, and the
    // counter proves it ran inside.
    QMetaObject::invokeMethod(
        sorter->Panel.data(),
        [&] {
            ++ranDuringFill;
            sorter->DrawBar(50, Red); // a stale step of the previous run
        },
        Qt::QueuedConnection);
    sorter->Fill(340);
    QCOMPARE(ranDuringFill, 1);
    QCOMPARE(barMismatch(*sorter, 10, allBars(10, Black)), QString());
}

// A waiting "Start / Neu" runs inside the fill and fills the panel anew, for its own size and bound;
// a waiting step after it colours a bar of that run. The older fill keeps the newer values, and since
// its Init then resets the fields that the colours stood for, it draws them all black again.
void TestSortingPanel::newerRunStartedInsideFillKeepsItsValuesInBlack()
{
    ItemCount = 10;
    QList<int> newer;
    QMetaObject::invokeMethod(
        sorter->Panel.data(),
        [&] {
            ItemCount = 20;
            sorter->Fill(150);
            newer = valuesOf(*sorter);
            sorter->DrawBar(3, Red);
        },
        Qt::QueuedConnection);
    sorter->Fill(340);
    // The same seed with the older bound would give other heights: its first number makes 62 + 10
    // = 72 for 150 but 141 + 10 = 151 for 340. The picture must likewise show the newer 20 bars
    // and not 10.
    QCOMPARE(valuesOf(*sorter), newer);
    QCOMPARE(barMismatch(*sorter, 20, allBars(20, Black)), QString());
}

void TestSortingPanel::repaintShowsTheKeptPicture()
{
    fixture->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture->window));
    sorter->Fill(340);
    sorter->DrawBar(5, Green);
    // Once a picture is kept it covers the whole widget, bevel included. The grab is converted
    // first because images in different formats do not compare equal.
    QCOMPARE(sorter->Panel->grab().toImage().convertToFormat(QImage::Format_RGB32), sorter->Panel->picture());
}

void TestSortingPanel::verticalLinesMatchStrokedLines_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("upwards");
    QTest::newRow("bars, 5 px, drawn upwards") << 5 << true;
    QTest::newRow("bars, 5 px, drawn downwards") << 5 << false;
    QTest::newRow("range markers, 2 px, drawn upwards") << 2 << true;
    QTest::newRow("range markers, 2 px, drawn downwards") << 2 << false;
}

// The canvas fills vertical lines as rectangles; a flat-capped aliased pen stroking the same line
// gives the very same pixels, for every length at every position where such lines stand (bars
// at x = 7 i, markers 4 px beside them) and past the panel's right edge. (Next to the left edge,
// Qt's stroker now and then colours a pixel of column 0 or 1 beside a line; nothing stands there.)
void TestSortingPanel::verticalLinesMatchStrokedLines()
{
    QFETCH(int, width);
    QFETCH(bool, upwards);
    QImage filled(710, 360, QImage::Format_RGB32);
    // A canvas needs only an image to draw on and a function to call for changed areas, so it
    // works here without a panel.
    Canvas canvas([&filled]() -> QImage & { return filled; }, [](const QRect &) {});
    canvas.setPenWidth(width);
    QImage stroked(filled.size(), QImage::Format_RGB32);
    const QColor colours[] = {Black, Red, Green, Blue};
    // Positions around the right edge of the 710 px image, whose last column is 709: some lines
    // are cut there and others lie wholly outside.
    QList<int> xs{706, 708, 709, 710, 711, 712};
    for (int i = 1; i <= 100; ++i) {
        if (width == BarWidth)
            xs << 7 * i;
        else
            xs << 7 * i - 4 << 7 * i + 4;
    }
    // Starts with a line of no length and goes 10 px past the top of the image, since the foot is
    // at 360.
    for (int length = 0; length <= 370; ++length) {
        filled.fill(White);
        stroked.fill(White);
        QPainter painter(&stroked);
        for (int k = 0; k < xs.size(); ++k) {
            const QPoint foot(xs[k], 360);
            const QPoint top(xs[k], 360 - length);
            // Neighbouring lines get different colours, so where they overlap a wrong width or
            // order shows.
            const QColor &colour = colours[k % 4];
            canvas.setPenColor(colour);
            canvas.moveTo(upwards ? foot.x() : top.x(), upwards ? foot.y() : top.y());
            canvas.lineTo(upwards ? top.x() : foot.x(), upwards ? top.y() : foot.y());
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.drawLine(upwards ? foot : top, upwards ? top : foot);
        }
        painter.end();
        if (filled != stroked)
            QFAIL(qPrintable(QStringLiteral("length %1 differs").arg(length)));
    }
}

// Provides main with the application object for the widgets; the .moc include is needed because
// the test class is declared in a source file.
QTEST_MAIN(TestSortingPanel)
#include "tst_sorting_panel.moc"
