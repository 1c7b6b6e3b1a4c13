// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/sentences.h"

#include "sorting/drawing_panel.h"

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// Stale steps and steps before the first Init can stand on positions that hold no value.
bool holdsValue(std::int32_t position)
{
    return position >= 1 && position <= MaxItemCount;
}

QString counted(std::int32_t count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// The word of the window's own count, "Vergleichsschritte".
QString stepsText(std::int32_t comparisons)
{
    return counted(comparisons, QStringLiteral("Vergleichsschritt"), QStringLiteral("Vergleichsschritte"));
}

// "Stelle 3", "Stellen 4 und 5", "Stellen 1 bis 4".
QString places(std::int32_t first, std::int32_t last)
{
    if (first == last)
        return QStringLiteral("Stelle %1").arg(first);
    if (last == first + 1)
        return QStringLiteral("Stellen %1 und %2").arg(first).arg(last);
    return QStringLiteral("Stellen %1 bis %2").arg(first).arg(last);
}

QString rangeText(const Range &range)
{
    return QStringLiteral("%1 bis %2").arg(range.first).arg(range.second);
}

// The whole queue, front first, e.g. "es warten 3 Bereiche, zuerst 4 bis 5, dann 1 bis 3, dann 7 bis 9".
QString waitingList(const std::vector<Range> &waiting)
{
    if (waiting.empty())
        return QStringLiteral("kein Bereich wartet");
    if (waiting.size() == 1)
        return QStringLiteral("es wartet Bereich %1").arg(rangeText(waiting.front()));
    QStringList order;
    for (const Range &range : waiting)
        order << rangeText(range);
    return QStringLiteral("es warten %1 Bereiche, zuerst %2")
        .arg(waiting.size())
        .arg(order.join(QStringLiteral(", dann ")));
}

// The step of a finished sort, told with the count it finished with.
StepStory finishedBefore(Visualiser which, std::int32_t comparisons, const RunView &run)
{
    return {QStringLiteral("%1 ist fertig, %2.")
                .arg(nameOf(which), stepsText(run.finishedWith.value_or(comparisons))),
            {},
            {},
            false};
}

StepStory notStarted(Visualiser which)
{
    return {QStringLiteral("%1 ist noch nicht gestartet.").arg(nameOf(which)), {}, {}, false};
}

// The step that left the sort finished says so first, and automatic stepping says only that.
void addFinish(StepStory &story, Visualiser which, std::int32_t comparisons)
{
    story.milestone = finishText(which, comparisons);
    story.shortMilestone.clear();
    story.sentence = story.milestone + QLatin1Char(' ') + story.sentence;
    story.finished = true;
}

// The places of a closed quicksort range that no pushed part covers hold their final values,
// e.g. "Stelle 1 und Stellen 4 bis 5".
QString finalPlacesOfSplit(const TQuicksort &sorter, const TQuicksort::StepRecord &step)
{
    QStringList runs;
    std::int32_t first = 0;
    const auto covered = [&](std::int32_t position) {
        return (step.pushedLeft && position <= sorter.RightIndex) ||
               (step.pushedRight && position >= sorter.LeftIndex);
    };
    for (std::int32_t position = sorter.RangeLeft; position <= sorter.RangeRight + 1; ++position) {
        const bool final = position <= sorter.RangeRight && !covered(position);
        if (final && first == 0)
            first = position;
        if (!final && first != 0) {
            runs << places(first, position - 1);
            first = 0;
        }
    }
    if (runs.size() > 1) {
        const QString last = runs.takeLast();
        return QStringLiteral("%1 und %2").arg(runs.join(QStringLiteral(", ")), last);
    }
    return runs.value(0);
}

// What the values of the range being partitioned are known to keep to, e.g. "bis Stelle 3
// höchstens 40, ab Stelle 4 mindestens 40": while it is partitioned, the places the indexes have
// passed; once it is closed, its two parts.
QString quicksortGuarantee(const TQuicksort &sorter, bool closed)
{
    const std::int32_t lowUpTo = closed ? sorter.RightIndex : sorter.LeftIndex - 1;
    const std::int32_t highFrom = closed ? sorter.LeftIndex : sorter.RightIndex + 1;
    QStringList sides;
    if (lowUpTo >= sorter.RangeLeft)
        sides << QStringLiteral("bis Stelle %1 höchstens %2").arg(lowUpTo).arg(sorter.PivotValue);
    if (highFrom <= sorter.RangeRight)
        sides << QStringLiteral("ab Stelle %1 mindestens %2").arg(highFrom).arg(sorter.PivotValue);
    return sides.join(QStringLiteral(", "));
}

// Where the split leaves the range: which parts joined the queue at which place, e.g. "Geteilt, 4
// bis 5 und 1 bis 3 warten ab Platz 1.", or that all its places are final; what its parts are
// known to hold goes to the chart's summary, which has the time to say it.
QString quicksortSplit(const TQuicksort &sorter, const TQuicksort::StepRecord &step, const RunView &run,
                       StepStory &story)
{
    // A range of two taken and exchanged in one step has said "Tausch," for its split; after an
    // exchange the parts that join the queue say it.
    const bool exchanged = step.comparison == TQuicksort::StepRecord::Comparison::Exchange;
    const bool atOnce = step.tookRange && exchanged && sorter.RangeRight == sorter.RangeLeft + 1;
    QStringList parts;
    if (!atOnce && !(exchanged && (step.pushedLeft || step.pushedRight)))
        parts << QStringLiteral("Geteilt");
    // Where a part joins the queue, the places it leaves out are final: the milestone and the
    // chart's summary say so.
    const QString finals = finalPlacesOfSplit(sorter, step);
    if (!step.pushedLeft && !step.pushedRight)
        parts << (sorter.RangeRight == sorter.RangeLeft + 1 ? QStringLiteral("beide fertig")
                                                            : finals + QStringLiteral(" fertig"));
    // The right part goes in first.
    std::vector<Range> pushed;
    if (step.pushedRight)
        pushed.emplace_back(sorter.LeftIndex, sorter.RangeRight);
    if (step.pushedLeft)
        pushed.emplace_back(sorter.RangeLeft, sorter.RightIndex);
    const std::size_t firstPlace = run.waiting.size() - pushed.size() + 1;
    if (pushed.size() == 2)
        parts << QStringLiteral("%1 und %2 warten ab Platz %3")
                     .arg(rangeText(pushed[0]), rangeText(pushed[1]))
                     .arg(firstPlace);
    else if (pushed.size() == 1)
        parts << QStringLiteral("%1 wartet an Platz %2").arg(rangeText(pushed[0])).arg(firstPlace);

    const Range split{sorter.RangeLeft, sorter.RangeRight};
    if (!finals.isEmpty()) {
        story.milestone = QStringLiteral("Bereich %1 geteilt, %2 fertig.").arg(rangeText(split), finals);
        story.shortMilestone = finals + QStringLiteral(" fertig.");
    } else {
        story.milestone = QStringLiteral("Bereich %1 geteilt in %2 und %3.")
                              .arg(rangeText(split), rangeText({sorter.RangeLeft, sorter.RightIndex}),
                                   rangeText({sorter.LeftIndex, sorter.RangeRight}));
        story.shortMilestone = QStringLiteral("Bereich %1 geteilt.").arg(rangeText(split));
    }
    QString told = parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!atOnce)
        told[0] = told[0].toUpper();
    return told;
}

bool leftStopTold(const TQuicksort::StepRecord &step, const RunView &run)
{
    return !step.tookRange && run.leftStopToldAt != 0 && run.leftStopToldAt == step.left;
}

// One comparison of a quicksort step, each index's stop said once, where it happens. The pivot is
// named with its range, "kleiner" and "größer" are against it. Where an index stands follows from
// the range it started at and its moves, one place each, and is said only where
// the indexes cross; the chart's summary says it any time.
QString quicksortComparison(const TQuicksort &sorter, const TQuicksort::StepRecord &step, const RunView &run)
{
    using Comparison = TQuicksort::StepRecord::Comparison;
    if (step.comparison == Comparison::None)
        return {};
    QStringList parts;
    if (step.comparison == Comparison::Exchange) {
        // A range just taken is exchanged at its ends; a range of two is then split at once.
        if (step.tookRange)
            parts << (step.closed && sorter.RangeRight == sorter.RangeLeft + 1
                          ? QStringLiteral("Tausch,")
                          : QStringLiteral("Tausch der Enden."));
        else if (step.left == step.right)
            parts << (leftStopTold(step, run)
                          ? QStringLiteral("Tausch mit sich selbst.")
                          : QStringLiteral("Tausch von %1 mit sich selbst.").arg(step.leftValue));
        else if (leftStopTold(step, run))
            parts << QStringLiteral("Tausch mit %1.").arg(step.rightValue);
        else if (step.closed && (step.pushedLeft || step.pushedRight))
            // The parts that join the queue say more; the values are the chart's to tell.
            parts << QStringLiteral("Beide stoppen, Tausch.");
        else
            parts << QStringLiteral("Tausch von %1 und %2.").arg(step.leftValue).arg(step.rightValue);
    } else if (step.comparison == Comparison::LeftMoves) {
        parts << (step.tookRange ? QStringLiteral("Links weiter.")
                                 : QStringLiteral("Links %1 kleiner, weiter.").arg(step.leftValue));
    } else if (step.tookRange) {
        parts << QStringLiteral("Links stoppt bei %1, rechts weiter.").arg(step.leftValue);
    } else {
        if (!leftStopTold(step, run))
            parts << QStringLiteral("Links stoppt bei %1.").arg(step.leftValue);
        parts << QStringLiteral("Rechts %1 größer, weiter.").arg(step.rightValue);
    }
    // A crossing by a move closes the range only with the next step; the index that moved now stands
    // next to the other one.
    if (sorter.LeftIndex > sorter.RightIndex && !step.closed)
        parts << (step.comparison == Comparison::LeftMoves
                      ? QStringLiteral("Gekreuzt, links jetzt %1.").arg(sorter.LeftIndex)
                      : QStringLiteral("Gekreuzt, rechts jetzt %1.").arg(sorter.RightIndex));
    return parts.join(QLatin1Char(' '));
}

// The words for the five colours of a panel; alpha is ignored, as a picture's pixels may carry it.
QString colourWord(const QColor &colour)
{
    static const std::pair<QRgb, const char *> words[] = {
        {qRgb(0, 0, 0), "schwarz"}, {qRgb(255, 0, 0), "rot"},      {qRgb(0, 255, 0), "grün"},
        {qRgb(0, 0, 255), "blau"},  {qRgb(255, 255, 255), "weiß"},
    };
    const QRgb rgb = colour.rgb() | 0xff000000u;
    for (const auto &[value, word] : words)
        if (value == rgb)
            return QString::fromUtf8(word);
    return colour.name();
}

bool is(const QColor &colour, Qt::GlobalColor known)
{
    return (colour.rgb() | 0xff000000u) == QColor(known).rgb();
}

const QString &finalPlace()
{
    static const QString text = QStringLiteral("fertig");
    return text;
}

// "Stelle 7 mit 41"
QString barValue(const TSortieralgorithmus &sorter, std::int32_t position)
{
    return QStringLiteral("Stelle %1 mit %2").arg(position).arg(sorter.Values[position]);
}

// A bar as the panel shows it, its colour word left out where it is plain black: "Stelle 7 mit
// 41, rot".
QString shownBar(const TSortieralgorithmus &sorter, std::int32_t position)
{
    const QColor colour = shownColour(sorter, position);
    return is(colour, Qt::black)
               ? barValue(sorter, position)
               : QStringLiteral("%1, %2").arg(barValue(sorter, position), colourWord(colour));
}

// Flat review reads a chart's bars as one line, so a plain black bar says only its place and value.
QString barText(const TSortieralgorithmus &sorter, std::int32_t position, const QColor &colour,
                const QString &meaning)
{
    QStringList parts{barValue(sorter, position)};
    if (!is(colour, Qt::black) || !meaning.isEmpty())
        parts << colourWord(colour);
    if (!meaning.isEmpty())
        parts << meaning;
    return parts.join(QStringLiteral(", "));
}

bool inAny(const std::vector<Range> &ranges, std::int32_t position)
{
    return std::any_of(ranges.begin(), ranges.end(), [position](const Range &range) {
        return range.first <= position && position <= range.second;
    });
}

// The positions of a Quicksort run that lie in no range still to be partitioned.
bool quicksortFinal(const TQuicksort &sorter, const RunView &run, std::int32_t position)
{
    if (!sorter.Started() || position > run.itemCount)
        return false;
    if (!sorter.NeedRange && sorter.RangeLeft <= position && position <= sorter.RangeRight)
        return false;
    return !inAny(run.waiting, position);
}

QString summaryStart(Visualiser which, const RunView &run)
{
    return QStringLiteral("%1, %2").arg(
        nameOf(which), counted(run.itemCount, QStringLiteral("Wert"), QStringLiteral("Werte")));
}

QString sortedSummary(Visualiser which, std::int32_t comparisons, const RunView &run)
{
    return QStringLiteral("%1, fertig sortiert, %2.")
        .arg(summaryStart(which, run), stepsText(run.finishedWith.value_or(comparisons)));
}

QString notStartedSummary(Visualiser which)
{
    return QStringLiteral("%1, noch nicht gestartet.").arg(nameOf(which));
}

QString finalPlaces(std::int32_t first, std::int32_t last)
{
    return first > last ? QStringLiteral("noch keine Stelle fertig")
                        : places(first, last) + QStringLiteral(" fertig");
}

// How many letters the German word for `number` has, as espeak-ng says it: "siebenunddreißig".
int spokenLetters(qlonglong number)
{
    static constexpr int units[] = {4, 4, 4, 4, 4, 4, 5, 6, 4, 4}; // null, eins .. neun
    static constexpr int teens[] = {4, 3, 5, 8, 8, 8, 8, 8, 8, 8}; // zehn .. neunzehn
    static constexpr int tens[] = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7};  // zwanzig .. neunzig
    const auto belowHundred = [&](int n) {
        if (n < 10)
            return units[n];
        if (n < 20)
            return teens[n - 10];
        // "ein" and "und" before the tens.
        return n % 10 == 0 ? tens[n / 10] : (n % 10 == 1 ? 3 : units[n % 10]) + 3 + tens[n / 10];
    };
    if (number < 100)
        return belowHundred(int(number));
    if (number < 1000)
        return (number / 100 == 1 ? 3 : units[number / 100]) + 7 +
               (number % 100 ? belowHundred(int(number % 100)) : 0);
    return spokenLetters(number / 1000) + 7 + (number % 1000 ? spokenLetters(number % 1000) : 0);
}

} // namespace

std::chrono::milliseconds speakingTime(const QString &text)
{
    // Fitted to espeak-ng -v de over the program's kinds of sentences, with each number as its word.
    constexpr double pause = 0.21;
    constexpr double perLetter = 0.0618;
    qsizetype letters = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isDigit()) {
            ++letters;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        letters += spokenLetters(text.mid(i, std::min<qsizetype>(end - i, 15)).toLongLong());
        i = end;
    }
    return std::chrono::milliseconds{qRound64((pause + perLetter * double(letters)) * 1000.0)};
}

std::vector<Range> waitingRanges(const TIntegerQueue *queue)
{
    std::vector<Range> ranges;
    if (!queue)
        return ranges;
    const std::int32_t entries = std::min(queue->Count, queue->capacity());
    for (std::int32_t i = 1; i + 1 <= entries; i += 2)
        ranges.emplace_back(queue->Items[std::size_t(i)], queue->Items[std::size_t(i) + 1]);
    return ranges;
}

QString finishText(Visualiser which, std::int32_t comparisons)
{
    // "nach 1 Vergleichsschritt", "nach 45 Vergleichsschritten".
    return QStringLiteral("%1 fertig nach %2.")
        .arg(nameOf(which), counted(comparisons, QStringLiteral("Vergleichsschritt"),
                                    QStringLiteral("Vergleichsschritten")));
}

QColor shownColour(const TSortieralgorithmus &sorter, std::int32_t position)
{
    if (!sorter.Panel || !holdsValue(position))
        return {};
    const QPoint inside(BarPitch * position, sorter.Baseline - std::max(1, sorter.Values[position] / 2));
    const QImage &picture = sorter.Panel->picture();
    return picture.valid(inside) ? picture.pixelColor(inside) : QColor();
}

StepStory narrateStep(const TMinsort &sorter, const RunView &run)
{
    using Kind = TMinsort::StepRecord::Kind;
    const TMinsort::StepRecord &step = sorter.LastStep();
    if (!sorter.Started())
        return notStarted(Visualiser::Minsort);
    // Also a finished run of more values than the one being started, in a step inside its Init.
    if (step.kind == Kind::None || step.kind == Kind::Finished || step.place >= run.itemCount)
        return finishedBefore(Visualiser::Minsort, sorter.Comparisons, run);
    if (step.kind == Kind::Comparison) {
        // Always against the minimum so far, which the value names.
        const QString pattern = step.taken
                                    ? QStringLiteral("An Stelle %1 ist %2 kleiner als %3, neues Minimum.")
                                    : QStringLiteral("An Stelle %1 ist %2 nicht kleiner als %3.");
        QString sentence = pattern.arg(step.scan).arg(step.scanValue).arg(step.minValue);
        if (step.scan == step.place + 1)
            sentence += QStringLiteral(" Durchgang ab Stelle %1.").arg(step.place);
        return {sentence, {}, {}, false};
    }
    StepStory story;
    // The last pass is of the last two places, and the finish that follows it says that every place
    // is final.
    const bool last = step.place + 1 >= run.itemCount;
    if (last)
        story.sentence = step.taken
                             ? QStringLiteral("Tausch von %1 und %2.").arg(step.placeValue).arg(step.minValue)
                             : QStringLiteral("Kein Tausch.");
    else if (step.taken)
        story.sentence = QStringLiteral("Tausch von %1 an Stelle %2 und %3 an Stelle %4. Stelle %2 fertig.")
                             .arg(step.placeValue)
                             .arg(step.place)
                             .arg(step.minValue)
                             .arg(step.minIndex);
    else
        story.sentence = QStringLiteral("Kein Tausch, %1 steht schon an Stelle %2. Stelle %2 fertig.")
                             .arg(step.minValue)
                             .arg(step.place);
    // Every final place, for a listener who heard only some of the milestones before.
    story.milestone = places(1, step.place) + QStringLiteral(" fertig.");
    story.shortMilestone = QStringLiteral("Bis Stelle %1 fertig.").arg(step.place);
    if (last)
        addFinish(story, Visualiser::Minsort, sorter.Comparisons);
    return story;
}

StepStory narrateStep(const TBubblesort &sorter, const RunView &run)
{
    using Kind = TBubblesort::StepRecord::Kind;
    const TBubblesort::StepRecord &step = sorter.LastStep();
    if (step.kind == Kind::PassEnd && !holdsValue(step.limit))
        return notStarted(Visualiser::Bubblesort);
    if (step.kind == Kind::Comparison) {
        if (!holdsValue(step.scan))
            return {};
        // The pair is the place and its right neighbour.
        const QString pattern = step.exchanged ? QStringLiteral("Stelle %1, %2 größer als %3, Tausch.")
                                               : QStringLiteral("Stelle %1, %2 nicht größer als %3.");
        return {pattern.arg(step.scan).arg(step.leftValue).arg(step.rightValue), {}, {}, false};
    }
    if (step.kind != Kind::PassEnd)
        return finishedBefore(Visualiser::Bubblesort, sorter.Comparisons, run);
    const std::int32_t carried = sorter.Values[step.limit];
    StepStory story{
        QStringLiteral("Durchgang fertig, %1 steht endgültig an Stelle %2.").arg(carried).arg(step.limit),
        places(step.limit, run.itemCount) + QStringLiteral(" fertig."),
        QStringLiteral("Ab Stelle %1 fertig.").arg(step.limit), false};
    if (sorter.Finished()) {
        addFinish(story, Visualiser::Bubblesort, sorter.Comparisons);
    } else {
        story.sentence += QStringLiteral(" Nächster Durchgang bis Stelle %1.").arg(sorter.Limit);
    }
    return story;
}

StepStory narrateStep(const TQuicksort &sorter, const RunView &run)
{
    using Kind = TQuicksort::StepRecord::Kind;
    const TQuicksort::StepRecord &step = sorter.LastStep();
    if (!sorter.Started() || step.kind == Kind::NoQueue)
        return notStarted(Visualiser::Quicksort);
    if (step.kind != Kind::Partition)
        return finishedBefore(Visualiser::Quicksort, sorter.Comparisons, run);

    QStringList parts;
    if (step.tookRange)
        parts << QStringLiteral("Bereich %1, Pivot %2.")
                     .arg(rangeText({sorter.RangeLeft, sorter.RangeRight}))
                     .arg(sorter.PivotValue);
    parts << quicksortComparison(sorter, step, run);
    parts.removeAll(QString());
    StepStory story;
    if (step.closed)
        parts << quicksortSplit(sorter, step, run, story);
    story.sentence = parts.join(QLatin1Char(' '));
    if (step.closed && run.waiting.empty())
        addFinish(story, Visualiser::Quicksort, sorter.Comparisons);
    return story;
}

std::int32_t leftStopToldAfter(const TQuicksort &sorter, std::int32_t toldAt)
{
    using Comparison = TQuicksort::StepRecord::Comparison;
    const TQuicksort::StepRecord &step = sorter.LastStep();
    if (step.comparison == Comparison::RightMoves || step.comparison == Comparison::Exchange)
        return step.left;
    return step.tookRange ? 0 : toldAt;
}

QString narrateStart(const ModeLayout *layout, std::int32_t itemCount)
{
    if (!layout)
        return QStringLiteral("Kein Sortierverfahren gewählt.");
    const QString values = counted(itemCount, QStringLiteral("neuer Wert"), QStringLiteral("neue Werte"));
    if (layout->stepOrder.size() == 1)
        return QStringLiteral("%1, %2.").arg(nameOf(layout->stepOrder.front()), values);
    return QStringLiteral("Vergleich von %1 und %2, je %3.")
        .arg(nameOf(layout->stepOrder.front()), nameOf(layout->stepOrder.back()), values);
}

// The colour word is what the panel shows; what the bar stands for comes from the fields.
QString barName(const TMinsort &sorter, std::int32_t position, const QColor &colour, const RunView &run)
{
    if (!holdsValue(position))
        return {};
    QString meaning;
    const bool passUnderWay = sorter.Started() && !sorter.Finished();
    if (is(colour, Qt::blue) || (sorter.Finished() && position <= run.itemCount) ||
        (sorter.Started() && position < sorter.Place))
        meaning = finalPlace();
    else if (passUnderWay && position == sorter.MinIndex)
        meaning = QStringLiteral("kleinster Wert bisher");
    else if (passUnderWay && position == sorter.Scan)
        meaning = QStringLiteral("wird als Nächstes verglichen");
    return barText(sorter, position, colour, meaning);
}

QString barName(const TBubblesort &sorter, std::int32_t position, const QColor &colour, const RunView &)
{
    if (!holdsValue(position))
        return {};
    QString meaning;
    if (is(colour, Qt::red) && sorter.Started())
        meaning = sorter.Finished() || position > sorter.Limit ? finalPlace()
                                                               : QStringLiteral("wird nach rechts getragen");
    return barText(sorter, position, colour, meaning);
}

QString barName(const TQuicksort &sorter, std::int32_t position, const QColor &colour, const RunView &run)
{
    if (!holdsValue(position))
        return {};
    QStringList meaning;
    // The indexes stand for something only while their range is partitioned; their colours may
    // stay on the bars afterwards.
    if (sorter.Started() && !sorter.NeedRange) {
        const bool left = position == sorter.LeftIndex;
        const bool right = position == sorter.RightIndex;
        if (left && right)
            meaning << QStringLiteral("linker und rechter Index");
        else if (left)
            meaning << QStringLiteral("linker Index");
        else if (right)
            meaning << QStringLiteral("rechter Index");
    }
    if (quicksortFinal(sorter, run, position))
        meaning << finalPlace();
    return barText(sorter, position, colour, meaning.join(QStringLiteral(", ")));
}

QString chartSummary(const TMinsort &sorter, const RunView &run)
{
    if (!sorter.Started())
        return notStartedSummary(Visualiser::Minsort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Minsort, sorter.Comparisons, run);
    if (!holdsValue(sorter.MinIndex) || !holdsValue(sorter.Place))
        return {};
    QString summary = QStringLiteral("%1, %2, Durchgang ab Stelle %3, Minimum bisher %4")
                          .arg(summaryStart(Visualiser::Minsort, run), finalPlaces(1, sorter.Place - 1))
                          .arg(sorter.Place)
                          .arg(shownBar(sorter, sorter.MinIndex));
    if (holdsValue(sorter.Scan) && sorter.Scan <= run.itemCount)
        summary += QStringLiteral(", als Nächstes %1").arg(shownBar(sorter, sorter.Scan));
    else
        summary += QStringLiteral(", als Nächstes das Ende des Durchgangs");
    return summary + QLatin1Char('.');
}

QString chartSummary(const TBubblesort &sorter, const RunView &run)
{
    if (!sorter.Started())
        return notStartedSummary(Visualiser::Bubblesort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Bubblesort, sorter.Comparisons, run);
    QString summary =
        QStringLiteral("%1, %2, Durchgang bis Stelle %3")
            .arg(summaryStart(Visualiser::Bubblesort, run), finalPlaces(sorter.Limit + 1, run.itemCount))
            .arg(sorter.Limit);
    // At the start of a pass nothing is carried yet.
    if (sorter.Scan > 1 && holdsValue(sorter.Scan))
        summary += QStringLiteral(", nach rechts getragen wird %1").arg(shownBar(sorter, sorter.Scan));
    if (sorter.Scan < sorter.Limit)
        summary += QStringLiteral(", als Nächstes %1").arg(places(sorter.Scan, sorter.Scan + 1));
    else
        summary += QStringLiteral(", als Nächstes das Ende des Durchgangs");
    return summary + QLatin1Char('.');
}

QString chartSummary(const TQuicksort &sorter, const RunView &run)
{
    if (!sorter.Started())
        return notStartedSummary(Visualiser::Quicksort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Quicksort, sorter.Comparisons, run);
    std::int32_t finals = 0;
    for (std::int32_t position = 1; position <= std::min(run.itemCount, MaxItemCount); ++position)
        finals += quicksortFinal(sorter, run, position) ? 1 : 0;
    const QString finalText =
        finals == 0 ? QStringLiteral("keine Stelle fertig")
                    : QStringLiteral("%1 fertig")
                          .arg(counted(finals, QStringLiteral("Stelle"), QStringLiteral("Stellen")));
    if (sorter.NeedRange && run.waiting.empty())
        return {};
    QStringList parts{summaryStart(Visualiser::Quicksort, run), finalText};
    const bool split = sorter.NeedRange && sorter.LastStep().closed;
    if (split) {
        parts << QStringLiteral("Bereich %1 zuletzt geteilt")
                     .arg(rangeText({sorter.RangeLeft, sorter.RangeRight}));
    } else if (!sorter.NeedRange) {
        parts << QStringLiteral("Bereich %1 wird geteilt, Pivot %2")
                     .arg(rangeText({sorter.RangeLeft, sorter.RangeRight}))
                     .arg(sorter.PivotValue);
        if (sorter.LeftIndex == sorter.RightIndex)
            parts << QStringLiteral("beide Indizes an %1").arg(shownBar(sorter, sorter.LeftIndex));
        else if (sorter.LeftIndex < sorter.RightIndex)
            parts << QStringLiteral("links an %1").arg(shownBar(sorter, sorter.LeftIndex))
                  << QStringLiteral("rechts an %1").arg(shownBar(sorter, sorter.RightIndex));
        else
            parts << QStringLiteral("die Indizes haben sich gekreuzt");
    }
    if (split || !sorter.NeedRange)
        parts << quicksortGuarantee(sorter, split || sorter.LeftIndex > sorter.RightIndex);
    parts << waitingList(run.waiting);
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString sizeCorrection(const SizeEntry &entry)
{
    if (entry.typed.isEmpty())
        return {};
    const QString held = entry.held == SizeEntry::Held::AtMinimum   ? QStringLiteral("zu klein")
                         : entry.held == SizeEntry::Held::AtMaximum ? QStringLiteral("zu groß")
                                                                    : QString();
    if (!entry.refused)
        return held.isEmpty()
                   ? QString()
                   : QStringLiteral("%1 ist %2, Feldgröße %3.").arg(entry.kept, held).arg(entry.value);
    if (held.isEmpty())
        return QStringLiteral("%1 ist keine Zahl, Feldgröße %2.").arg(entry.typed).arg(entry.value);
    return QStringLiteral("%1 ist keine Zahl. %2 ist %3, Feldgröße %4.")
        .arg(entry.typed, entry.kept, held)
        .arg(entry.value);
}
