// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/quicksort/quicksort_sentences.h"

#include <QStringList>

#include <algorithm>

namespace {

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

// The places of a closed quicksort range that no pushed part covers hold their final values,
// e.g. "Stelle 1 und Stellen 4 bis 5".
QString finalPlacesOfSplit(const TQuicksort::StepRecord &step)
{
    QStringList runs;
    std::int32_t first = 0;
    const auto covered = [&](std::int32_t position) {
        return (step.pushedLeft && position <= step.rightAfter) ||
               (step.pushedRight && position >= step.leftAfter);
    };
    for (std::int32_t position = step.rangeLeft; position <= step.rangeRight + 1; ++position) {
        const bool final = position <= step.rangeRight && !covered(position);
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
QString quicksortSplit(const TQuicksort::StepRecord &step, StepStory &story)
{
    // A range of two taken and exchanged in one step has said "Tausch," for its split; after an
    // exchange the parts that join the queue say it.
    const bool exchanged = step.comparison == TQuicksort::StepRecord::Comparison::Exchange;
    const bool atOnce = step.tookRange && exchanged && step.rangeRight == step.rangeLeft + 1;
    QStringList parts;
    if (!atOnce && !(exchanged && (step.pushedLeft || step.pushedRight)))
        parts << QStringLiteral("Geteilt");
    // Where a part joins the queue, the places it leaves out are final: the milestone and the
    // chart's summary say so.
    const QString finals = finalPlacesOfSplit(step);
    if (!step.pushedLeft && !step.pushedRight)
        parts << (step.rangeRight == step.rangeLeft + 1 ? QStringLiteral("beide fertig")
                                                        : finals + QStringLiteral(" fertig"));
    // The right part goes in first.
    std::vector<Range> pushed;
    if (step.pushedRight)
        pushed.emplace_back(step.leftAfter, step.rangeRight);
    if (step.pushedLeft)
        pushed.emplace_back(step.rangeLeft, step.rightAfter);
    const std::size_t firstPlace = std::size_t(step.waiting) - pushed.size() + 1;
    if (pushed.size() == 2)
        parts << QStringLiteral("%1 und %2 warten ab Platz %3")
                     .arg(rangeText(pushed[0]), rangeText(pushed[1]))
                     .arg(firstPlace);
    else if (pushed.size() == 1)
        parts << QStringLiteral("%1 wartet an Platz %2").arg(rangeText(pushed[0])).arg(firstPlace);

    const Range split{step.rangeLeft, step.rangeRight};
    if (!finals.isEmpty()) {
        story.milestone = QStringLiteral("Bereich %1 geteilt, %2 fertig.").arg(rangeText(split), finals);
        story.shortMilestone = finals + QStringLiteral(" fertig.");
    } else {
        story.milestone = QStringLiteral("Bereich %1 geteilt in %2 und %3.")
                              .arg(rangeText(split), rangeText({step.rangeLeft, step.rightAfter}),
                                   rangeText({step.leftAfter, step.rangeRight}));
        story.shortMilestone = QStringLiteral("Bereich %1 geteilt.").arg(rangeText(split));
    }
    QString told = parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!atOnce)
        told[0] = told[0].toUpper();
    return told;
}

bool inAny(const std::vector<Range> &ranges, std::int32_t position)
{
    return std::any_of(ranges.begin(), ranges.end(), [position](const Range &range) {
        return range.first <= position && position <= range.second;
    });
}

// The positions of a Quicksort run that lie in no range still to be partitioned.
bool quicksortFinal(const TQuicksort &sorter, const std::vector<Range> &waiting, const RunView &run,
                    std::int32_t position)
{
    if (!sorter.Started() || position > run.itemCount)
        return false;
    if (!sorter.NeedRange && sorter.RangeLeft <= position && position <= sorter.RangeRight)
        return false;
    return !inAny(waiting, position);
}

} // namespace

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

// One comparison of a quicksort step, each index's stop said once, where it happens. The pivot is
// named with its range, "kleiner" and "größer" are against it. Where an index stands follows from
// the range it started at and its moves, one place each, and is said only where
// the indexes cross; the chart's summary says it any time.
bool QuicksortSentences::leftStopTold(const TQuicksort::StepRecord &step) const
{
    return !step.tookRange && m_leftStopToldAt != 0 && m_leftStopToldAt == step.left;
}

QString QuicksortSentences::comparison(const TQuicksort::StepRecord &step) const
{
    using Comparison = TQuicksort::StepRecord::Comparison;
    if (step.comparison == Comparison::None)
        return {};
    QStringList parts;
    if (step.comparison == Comparison::Exchange) {
        // A range just taken is exchanged at its ends; a range of two is then split at once.
        if (step.tookRange)
            parts << (step.closed && step.rangeRight == step.rangeLeft + 1
                          ? QStringLiteral("Tausch,")
                          : QStringLiteral("Tausch der Enden."));
        else if (step.left == step.right)
            parts << (leftStopTold(step)
                          ? QStringLiteral("Tausch mit sich selbst.")
                          : QStringLiteral("Tausch von %1 mit sich selbst.").arg(step.leftValue));
        else if (leftStopTold(step))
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
        if (!leftStopTold(step))
            parts << QStringLiteral("Links stoppt bei %1.").arg(step.leftValue);
        parts << QStringLiteral("Rechts %1 größer, weiter.").arg(step.rightValue);
    }
    // A crossing by a move closes the range only with the next step; the index that moved now stands
    // next to the other one.
    if (step.leftAfter > step.rightAfter && !step.closed)
        parts << (step.comparison == Comparison::LeftMoves
                      ? QStringLiteral("Gekreuzt, links jetzt %1.").arg(step.leftAfter)
                      : QStringLiteral("Gekreuzt, rechts jetzt %1.").arg(step.rightAfter));
    return parts.join(QLatin1Char(' '));
}

StepStory QuicksortSentences::step(const TQuicksort::StepRecord &step, const RunView &run)
{
    using Kind = TQuicksort::StepRecord::Kind;
    using Comparison = TQuicksort::StepRecord::Comparison;
    if (step.kind == Kind::NoQueue)
        return notStarted(Visualiser::Quicksort);
    if (step.kind != Kind::Partition)
        return finishedBefore(Visualiser::Quicksort, step.comparisons, run);

    QStringList parts;
    if (step.tookRange)
        parts << QStringLiteral("Bereich %1, Pivot %2.")
                     .arg(rangeText({step.rangeLeft, step.rangeRight}))
                     .arg(step.pivot);
    parts << comparison(step);
    parts.removeAll(QString());
    StepStory story;
    // The finish, said first, makes every place final: the split would only say so again, and the
    // press would take longer than a listener waits.
    const bool finishes = step.closed && step.waiting == 0;
    if (finishes && !parts.isEmpty() && parts.last().endsWith(QLatin1Char(',')))
        parts.last().back() = QLatin1Char('.');
    else if (step.closed && !finishes)
        parts << quicksortSplit(step, story);
    story.sentence = parts.join(QLatin1Char(' '));
    if (finishes)
        addFinish(story, Visualiser::Quicksort, step.comparisons);
    // A stop is told where it happens, and again only for a new range.
    if (step.comparison == Comparison::RightMoves || step.comparison == Comparison::Exchange)
        m_leftStopToldAt = step.left;
    else if (step.tookRange)
        m_leftStopToldAt = 0;
    return story;
}

QString QuicksortSentences::bar(const TQuicksort &sorter, std::int32_t position, const QColor &colour,
                                const RunView &run) const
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
    if (quicksortFinal(sorter, waitingRanges(Queue.get()), run, position))
        meaning << finalPlace();
    return barText(sorter, position, colour, meaning.join(QStringLiteral(", ")));
}

QString QuicksortSentences::summary(const TQuicksort &sorter, const RunView &run) const
{
    if (!sorter.Started())
        return notStartedSummary(Visualiser::Quicksort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Quicksort, sorter.Comparisons, run);
    const std::vector<Range> waiting = waitingRanges(Queue.get());
    std::int32_t finals = 0;
    for (std::int32_t position = 1; position <= std::min(run.itemCount, MaxItemCount); ++position)
        finals += quicksortFinal(sorter, waiting, run, position) ? 1 : 0;
    const QString finalText =
        finals == 0 ? QStringLiteral("keine Stelle fertig")
                    : QStringLiteral("%1 fertig")
                          .arg(counted(finals, QStringLiteral("Stelle"), QStringLiteral("Stellen")));
    if (sorter.NeedRange && waiting.empty())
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
    parts << waitingList(waiting);
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}
