// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "run_invariants.h"

#include "test_support.h"

#include <algorithm>
#include <utility>

namespace test {

// Checks a visualiser's run against the bars that the last fill drew. The fill's draw calls become
// a list of heights, a Run holds that list beside a sorted copy, and one brokenRule overload per
// sort compares the sorter with both. Each overload returns the text of the first rule broken, or
// an empty one. The order of its checks matters: the common rules establish the number of values
// and the picture's size, then the indexes are checked before they are used to read values, and
// the picture comes last, only when asked for.
void FillRecord::note(const DrawCall &call)
{
    if (call.kind == DrawCall::Kind::Rectangle) {
        // A rectangle begins a new fill, so only the bars after the latest one count.
        m_values.clear();
        m_filling = true;
    } else if (m_filling && call.penColor == Black && call.penWidth == BarWidth &&
               call.from.x() == BarPitch * static_cast<int>(m_values.size() + 1)) {
        // Bars are accepted only in order: with two recorded, the next must stand at x = 3 *
        // BarPitch. The height is the foot's y less the top's.
        m_values.push_back(call.from.y() - call.to.y());
    } else {
        // Any other call ends the fill, so black bars drawn by later steps are not taken for
        // filled values.
        m_filling = false;
    }
}

Run::Run(std::vector<int> filledValues, int fillBound) : filled(std::move(filledValues)), bound(fillBound)
{
    // The sorted copy starts at 0 and the sorter's positions at 1: position p must end with
    // sorted[p - 1].
    sorted = filled;
    std::sort(sorted.begin(), sorted.end());
}

namespace {

int countOf(const Run &run)
{
    return static_cast<int>(run.filled.size());
}

// An empty span (last below first) passes, as for the positions before Place while Place is still
// 1.
bool holdsFinalValues(const TSortieralgorithmus &sorter, const Run &run, int first, int last)
{
    for (int p = first; p <= last; ++p)
        if (sorter.Values[p] != run.sorted[p - 1])
            return false;
    return true;
}

// What every visualiser's run must show, whatever its algorithm.
QString brokenCommonRule(const TSortieralgorithmus &sorter, const Run &run, bool finished)
{
    const int count = countOf(run);
    if (count != ItemCount)
        return QStringLiteral("the last fill drew %1 bars, not ItemCount %2").arg(count).arg(ItemCount);
    // Without values, front() and back() below would have nothing to read.
    if (count == 0)
        return {};
    if (sorter.Values[0] != 0)
        return QStringLiteral("position 0 was written");
    std::vector<int> now(sorter.Values.begin() + 1, sorter.Values.begin() + 1 + count);
    // Must be asked before now is sorted for the comparison that follows.
    const bool ascending = std::is_sorted(now.begin(), now.end());
    std::sort(now.begin(), now.end());
    // Comparing sorted copies also notices a duplicated or lost value among equal ones.
    if (now != run.sorted)
        return QStringLiteral("the values are no permutation of what the last fill drew");
    // With a bound of 340 the values may run from 10 to 349, and the largest must stay below
    // Baseline.
    if (run.sorted.front() < 10 || run.sorted.back() > run.bound + 9 || run.sorted.back() >= sorter.Baseline)
        return QStringLiteral("the values %1..%2 do not lie in 10..%3 on a %4-px panel")
            .arg(run.sorted.front())
            .arg(run.sorted.back())
            .arg(run.bound + 9)
            .arg(sorter.Baseline);
    if (finished && !ascending)
        return QStringLiteral("an ended run is not in ascending order");
    if (sorter.Panel->picture().size() != sorter.Panel->size())
        return QStringLiteral("the picture is not the panel's size");
    return {};
}

// The most steps a run of `count` values takes to its end: N(N+1)/2 - 1 for Minsort and Bubblesort.
int workingSteps(int count)
{
    // Four values take 4 * 5 / 2 - 1 = 9 steps; in Minsort 6 of them count as comparisons. One
    // value gives 0, a run that is over before its first step.
    return count * (count + 1) / 2 - 1;
}

QString pictureMismatch(const TSortieralgorithmus &sorter, const Run &run, const QVector<QColor> &colours)
{
    const QString mismatch = barMismatch(sorter, countOf(run), colours);
    return mismatch.isEmpty() ? QString()
                              : QStringLiteral("the bars differ from the run's state: ") + mismatch;
}

} // namespace

QString brokenRule(const TMinsort &sorter, const Run &run, bool readPicture)
{
    const bool atEnd = sorter.Finished();
    if (QString broken = brokenCommonRule(sorter, run, atEnd); !broken.isEmpty())
        return broken;
    const int count = countOf(run);
    const auto *v = sorter.Values.data();
    if (sorter.Comparisons > count * (count - 1) / 2)
        return QStringLiteral("Minsort counts more than N(N-1)/2");
    // A negative steps means that the caller does not count them. Otherwise ending too early is as
    // wrong as ending too late.
    if (run.steps >= 0 && atEnd != (run.steps >= workingSteps(count)))
        return QStringLiteral("Minsort does not end after N(N+1)/2 - 1 steps");
    if (atEnd) {
        if (sorter.Comparisons != count * (count - 1) / 2)
            return QStringLiteral("Minsort ends at %1 comparisons, not N(N-1)/2").arg(sorter.Comparisons);
    } else {
        const int place = sorter.Place, scan = sorter.Scan, minIndex = sorter.MinIndex;
        // Scan may be count + 1, one beyond the last value, when the whole rest has been scanned.
        if (!(1 <= place && place < scan && scan <= count + 1 && place <= minIndex && minIndex < scan))
            return QStringLiteral("Minsort's Place %1, Scan %2, MinIndex %3 are out of order")
                .arg(place)
                .arg(scan)
                .arg(minIndex);
        // Values before MinIndex must be strictly larger, later ones may be equal. For 5, 3, 3
        // with Scan at 4, MinIndex 2 passes and 3 fails.
        for (int p = place; p < scan; ++p)
            if (p < minIndex ? v[p] <= v[minIndex] : v[p] < v[minIndex])
                return QStringLiteral("Values[MinIndex] is not the leftmost smallest of Place..Scan - 1");
        if (!holdsFinalValues(sorter, run, 1, place - 1))
            return QStringLiteral("a position before Place does not hold its final value");
    }
    if (!readPicture)
        return {};
    // Final places blue, the smallest so far red, the next scan bar green.
    QVector<QColor> colours(count, Black);
    // The cap keeps the loop inside colours wherever Place stands at the end.
    for (int p = 1; p < std::min(sorter.Place, count + 1); ++p)
        colours[p - 1] = Blue;
    // While Place itself holds the smallest value, its bar stays black.
    if (sorter.MinIndex != sorter.Place && sorter.MinIndex <= count)
        colours[sorter.MinIndex - 1] = Red;
    // The first bar scanned after Place is not green, and a Scan of count + 1 has no bar.
    if (sorter.Scan <= count && sorter.Scan > sorter.Place + 1)
        colours[sorter.Scan - 1] = Green;
    return pictureMismatch(sorter, run, colours);
}

QString brokenRule(const TBubblesort &sorter, const Run &run, bool readPicture)
{
    const bool atEnd = sorter.Finished();
    if (QString broken = brokenCommonRule(sorter, run, atEnd); !broken.isEmpty())
        return broken;
    const int count = countOf(run);
    const auto *v = sorter.Values.data();
    if (sorter.Comparisons > workingSteps(count))
        return QStringLiteral("Bubblesort counts more than N(N+1)/2 - 1");
    // The counter stops with the run: for four values it still reads 9 after 12 steps.
    if (run.steps >= 0 && sorter.Comparisons != std::min(run.steps, workingSteps(count)))
        return QStringLiteral("Bubblesort does not count every step until its end");
    if (run.steps >= 0 && atEnd != (run.steps >= workingSteps(count)))
        return QStringLiteral("Bubblesort does not end after N(N+1)/2 - 1 steps");
    if (atEnd) {
        if (sorter.Comparisons != workingSteps(count))
            return QStringLiteral("Bubblesort ends at %1 comparisons, not N(N+1)/2 - 1")
                .arg(sorter.Comparisons);
    } else {
        const int scan = sorter.Scan, limit = sorter.Limit;
        if (!(1 <= scan && scan <= limit && limit <= count))
            return QStringLiteral("Bubblesort's Scan %1 and Limit %2 are out of order").arg(scan).arg(limit);
        // The range covers 1..Scan - 1, so it is empty and passes when Scan is 1.
        if (!std::all_of(v + 1, v + scan, [&](int value) { return value <= v[scan]; }))
            return QStringLiteral("Values[Scan] is not the largest of 1..Scan");
        if (!holdsFinalValues(sorter, run, limit + 1, count))
            return QStringLiteral("a position after Limit does not hold its final value");
    }
    if (!readPicture)
        return {};
    // The finished part and the value being carried red; at the end, bar 1 turns red with the first
    // step after it, which a harness that does not count steps cannot tell from the picture.
    QVector<QColor> colours(count, Black);
    for (int p = sorter.Limit + 1; p <= count; ++p)
        colours[p - 1] = Red;
    if (sorter.Scan > 1)
        colours[sorter.Scan - 1] = Red;
    if (atEnd && count > 0) {
        // Without a step count, the pixel at the foot of bar 1 decides which colour to expect.
        // Setting the alpha bits makes it comparable with the opaque Red.rgb(). If it is not red,
        // black is expected, so a third colour still fails.
        const bool redrawn =
            run.finishedSteps < 0
                ? (sorter.Panel->picture().pixel(BarPitch, sorter.Baseline - 1) | 0xff000000u) == Red.rgb()
                : run.finishedSteps > 0;
        colours[0] = redrawn ? Red : Black;
    }
    return pictureMismatch(sorter, run, colours);
}

QString brokenRule(const TQuicksort &sorter, const Run &run, bool readPicture)
{
    const bool atEnd = sorter.Finished();
    if (QString broken = brokenCommonRule(sorter, run, atEnd); !broken.isEmpty())
        return broken;
    const int count = countOf(run);
    const auto *v = sorter.Values.data();
    // Unlike Bubblesort's, this counter has no cap and goes on with steps after the end.
    if (run.steps >= 0 && sorter.Comparisons != run.steps)
        return QStringLiteral("Quicksort does not count every step");
    // Every range of L positions takes at most L + 1 steps, the ranges of one level do not overlap
    // and there are fewer than N levels.
    if (run.steps >= 0 && !atEnd && run.steps >= count * count)
        return QStringLiteral("Quicksort has not ended within N * N steps");
    if (!Queue)
        return QStringLiteral("a run has no queue");
    if (Queue->capacity() != 500)
        return QStringLiteral("the queue's capacity is %1").arg(Queue->capacity());
    // A range takes two entries. Separate ranges of at least two positions need at most N entries;
    // a single value still needs two for 1..1.
    if (Queue->Count % 2 != 0 || Queue->Count > std::max(count, 2))
        return QStringLiteral("the queue holds %1 entries for %2 values").arg(Queue->Count).arg(count);
    std::vector<std::pair<int, int>> ranges;
    // Entries start at 1: a Count of 4 gives the pairs at 1, 2 and 3, 4. The even Count checked
    // above keeps i + 1 within it.
    for (int i = 1; i < Queue->Count; i += 2)
        ranges.emplace_back(Queue->Items[i], Queue->Items[i + 1]);
    for (const auto &[left, right] : ranges)
        if (!(1 <= left && left <= right && right <= count && (left < right || count == 1)))
            return QStringLiteral("a waiting range %1..%2 does not lie in 1..N or has one position")
                .arg(left)
                .arg(right);
    // The range and scan indexes are judged only while a range is being partitioned.
    if (!sorter.NeedRange) {
        const int left = sorter.RangeLeft, right = sorter.RangeRight;
        if (!(1 <= left && left <= right && right <= count))
            return QStringLiteral("the range being partitioned, %1..%2, does not lie in 1..N")
                .arg(left)
                .arg(right);
        // Either index may end one position outside the range, LeftIndex on the right and
        // RightIndex on the left.
        if (!(left <= sorter.LeftIndex && sorter.LeftIndex <= right + 1 && left - 1 <= sorter.RightIndex &&
              sorter.RightIndex <= right))
            return QStringLiteral("the scan indexes leave their range and the position beyond it");
        for (int p = left; p < sorter.LeftIndex; ++p)
            if (v[p] > sorter.PivotValue)
                return QStringLiteral("a value before LeftIndex is above the pivot");
        for (int p = sorter.RightIndex + 1; p <= right; ++p)
            if (v[p] < sorter.PivotValue)
                return QStringLiteral("a value after RightIndex is below the pivot");
        // The current range joins the waiting ones, so the checks below cover all unfinished
        // positions.
        ranges.emplace_back(left, right);
    }
    std::vector<bool> inRange(count + 1, false);
    for (const auto &[left, right] : ranges) {
        std::vector<int> part(v + left, v + right + 1);
        std::sort(part.begin(), part.end());
        // With 10, 20, 30, 40 as the sorted values, the range 2..3 must hold 20 and 30 in either
        // order. Sorting each range on its own then finishes the run.
        if (!std::equal(part.begin(), part.end(), run.sorted.begin() + left - 1))
            return QStringLiteral("the range %1..%2 does not hold the values that end in it")
                .arg(left)
                .arg(right);
        for (int p = left; p <= right; ++p) {
            if (inRange[p])
                return QStringLiteral("ranges overlap at position %1").arg(p);
            inRange[p] = true;
        }
    }
    // Once no range is left, this requires every position to be final.
    for (int p = 1; p <= count; ++p)
        if (!inRange[p] && v[p] != run.sorted[p - 1])
            return QStringLiteral("position %1 lies outside every range and holds no final value").arg(p);
    if (!readPicture)
        return {};
    // The range markers stand beside the bars' centres: each centre column is as tall as its value,
    // of one colour, and only the five colours are drawn.
    const QImage &picture = sorter.Panel->picture();
    if (!onlyTheFiveColours(picture))
        return QStringLiteral("the panel holds a colour other than the five");
    const QRgb white = White.rgb();
    // Rows are read as 32-bit pixels, which the picture's format must match. The lowest row gives
    // the colour expected of each whole bar.
    const auto *foot = reinterpret_cast<const QRgb *>(picture.constScanLine(sorter.Baseline - 1));
    for (int y = 0; y < sorter.Baseline; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int k = 1; k <= count; ++k) {
            const int x = BarPitch * k;
            // With Baseline 360 and a value of 100, rows 0..259 must be white and 260..359 the
            // foot's colour.
            const QRgb expected = y < sorter.Baseline - v[k] ? white : foot[x];
            // A white foot is refused by itself, because a missing bar would otherwise match white
            // all the way down.
            if (foot[x] == white || line[x] != expected)
                return QStringLiteral("bar %1 is not as tall as its value, in one colour").arg(k);
        }
    }
    return {};
}

} // namespace test
