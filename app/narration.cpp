// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/narration.h"

#include "app/visualisers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

using Range = std::pair<std::int32_t, std::int32_t>;

// Stale steps and steps before the first Init can stand on positions that hold no value.
bool holdsValue(std::int32_t position)
{
    // Positions count from 1, so 0 is refused just as a position above MaxItemCount is. Callers
    // test this before they index Values.
    return position >= 1 && position <= MaxItemCount;
}

QString counted(std::int32_t count, const QString &one, const QString &many)
{
    // Only 1 takes the singular: 0 gives "0 Vergleiche", 1 gives "1 Vergleich".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString comparisonsText(std::int32_t comparisons)
{
    return counted(comparisons, QStringLiteral("Vergleich"), QStringLiteral("Vergleiche"));
}

QString finishText(Visualiser which, std::int32_t comparisons)
{
    return QStringLiteral("%1 fertig: %2.").arg(nameOf(which), comparisonsText(comparisons));
}

StepStory finishedBefore(Visualiser which, std::int32_t comparisons)
{
    return {QStringLiteral("%1 ist fertig: %2.").arg(nameOf(which), comparisonsText(comparisons)), {}, false};
}

StepStory notStarted(Visualiser which)
{
    return {QStringLiteral("%1 ist noch nicht gestartet.").arg(nameOf(which)), {}, false};
}

// The step that left the sort finished says so last, and automatic stepping says only that.
void addFinish(StepStory &story, Visualiser which, std::int32_t comparisons)
{
    // This overwrites the milestone the caller has set, while the sentence is kept and extended,
    // so callers fill in both texts before they call this. The milestone must be set first because
    // the next line appends it.
    story.milestone = finishText(which, comparisons);
    story.sentence += QLatin1Char(' ') + story.milestone;
    story.finished = true;
}

// "Stelle 3", "Stellen 4 und 5", "Stellen 1 bis 4".
QString places(std::int32_t first, std::int32_t last)
{
    // Expects first <= last. Two neighbours are joined with "und", since "4 bis 5" would suggest
    // places in between.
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

// "2 bis 3", "4 bis 5 und 1 bis 3", "6 bis 7, 4 bis 5 und 1 bis 3".
QString rangeList(const std::vector<Range> &ranges)
{
    QStringList texts;
    for (const Range &range : ranges)
        texts << rangeText(range);
    // takeLast needs an element, so the list must not be empty. quicksortSplit keeps to this: it
    // names the waiting ranges only when there are some, and the new ones only when at least one
    // was added.
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last : QStringLiteral("%1 und %2").arg(texts.join(QStringLiteral(", ")), last);
}

QString waitingText(std::size_t ranges)
{
    if (ranges == 0)
        return QStringLiteral("kein Bereich wartet");
    return ranges == 1 ? QStringLiteral("1 Bereich wartet")
                       : QStringLiteral("%1 Bereiche warten").arg(ranges);
}

std::vector<std::int32_t> queueEntries()
{
    // No queue and an empty queue both give an empty vector here, so a caller that must tell them
    // apart looks at Queue itself, or at hasQueue in a Before.
    if (!Queue)
        return {};
    // Entries start at index 1 of Items, so a Count of 4 copies Items[1] to Items[4]. A Count
    // above capacity() is cut to it, which bounds the copy.
    const auto front = Queue->Items.begin() + 1;
    return {front, front + std::min(Queue->Count, Queue->capacity())};
}

std::vector<Range> rangesFrom(const std::vector<std::int32_t> &entries, std::size_t first)
{
    std::vector<Range> ranges;
    // Two entries in a row make one range: {1, 3, 6, 7} read from index 2 gives only 6 bis 7. A
    // last entry without a partner is dropped, and a start at or past the end gives no ranges.
    for (std::size_t i = first; i + 1 < entries.size(); i += 2)
        ranges.emplace_back(entries[i], entries[i + 1]);
    return ranges;
}

// The comparison of a Quicksort step, between its left index at `left` and its right index at
// `right`, told from where the step left them.
QString quicksortComparison(const TQuicksort &was, const TQuicksort &after, std::int32_t left,
                            std::int32_t right)
{
    // Both values come from the state before the step, because a swap has already changed them in
    // `after`. What happened is read from how the indexes moved: from 2 and 6, a move to 3 and 6
    // means the left value was passed over, 2 and 5 means the right one was, and 3 and 5 is told
    // as a swap.
    const std::int32_t leftValue = was.Values[left];
    const std::int32_t rightValue = was.Values[right];
    if (after.LeftIndex == left + 1 && after.RightIndex == right)
        return QStringLiteral("Links Stelle %1: %2 ist kleiner als das Pivot %3, weiter.")
            .arg(left)
            .arg(leftValue)
            .arg(after.PivotValue);
    // Reached only when the left index did not advance alone, so an unchanged LeftIndex means that
    // the right index was the one to move.
    if (after.LeftIndex == left)
        return QStringLiteral("Rechts Stelle %1: %2 ist größer als das Pivot %3, weiter.")
            .arg(right)
            .arg(rightValue)
            .arg(after.PivotValue);
    // Naming two places would mislead here, as both indexes stand on the same bar and its value
    // stays where it is.
    if (left == right)
        return QStringLiteral("Beide Indizes halten an Stelle %1. Tausch: %2 mit sich selbst.")
            .arg(left)
            .arg(leftValue);
    return QStringLiteral("Beide Indizes halten an. Tausch: %1 von Stelle %2 und %3 von Stelle %4.")
        .arg(leftValue)
        .arg(left)
        .arg(rightValue)
        .arg(right);
}

bool inAny(const std::vector<Range> &ranges, std::int32_t position)
{
    return std::any_of(ranges.begin(), ranges.end(), [position](const Range &range) {
        return range.first <= position && position <= range.second;
    });
}

// "Bereich 2 bis 3", "Bereiche 4 bis 5 und 1 bis 3".
QString rangesNamed(const std::vector<Range> &ranges)
{
    return QStringLiteral("%1 %2").arg(
        ranges.size() == 1 ? QStringLiteral("Bereich") : QStringLiteral("Bereiche"), rangeList(ranges));
}

// The positions of the closed range that no new range covers hold their final values.
QString quicksortSplit(const Range &closed, const std::vector<Range> &added,
                       const std::vector<Range> &waiting)
{
    QStringList parts;
    // 0 stands for "none found", which works because positions start at 1.
    std::int32_t firstFinal = 0;
    std::int32_t lastFinal = 0;
    for (std::int32_t position = closed.first; position <= closed.second; ++position) {
        // With 1 bis 7 closed and 1 bis 3 and 5 bis 7 added, only 4 is left over, giving "Stelle 4
        // ist fertig". The text runs from the first leftover to the last, so it relies on the
        // leftovers lying side by side.
        if (inAny(added, position))
            continue;
        if (firstFinal == 0)
            firstFinal = position;
        lastFinal = position;
    }
    if (firstFinal != 0)
        parts << QStringLiteral("%1 %2 fertig")
                     .arg(places(firstFinal, lastFinal),
                          firstFinal == lastFinal ? QStringLiteral("ist") : QStringLiteral("sind"));
    // A long queue is told by its new ranges and its length.
    constexpr std::size_t listedRanges = 3;
    // Up to three waiting ranges are listed in full. Above that only the new ones are named: with
    // five waiting, two of them new, the text is "neu: Bereiche 4 bis 5 und 1 bis 3, 5 Bereiche
    // warten". If none is new, or none waits, the count stands alone.
    if (waiting.empty() || (waiting.size() > listedRanges && added.empty()))
        parts << waitingText(waiting.size());
    else if (waiting.size() <= listedRanges)
        parts << rangesNamed(waiting) +
                     (waiting.size() == 1 ? QStringLiteral(" wartet") : QStringLiteral(" warten"));
    else
        parts << QStringLiteral("neu: %1, %2").arg(rangesNamed(added), waitingText(waiting.size()));
    return QStringLiteral("Geteilt: %1.").arg(parts.join(QStringLiteral(", ")));
}

// The words for the five colours of a panel; alpha is ignored, as a picture's pixels may carry it.
QString colourWord(const QColor &colour)
{
    static const std::pair<QRgb, const char *> words[] = {
        {qRgb(0, 0, 0), "schwarz"}, {qRgb(255, 0, 0), "rot"},      {qRgb(0, 255, 0), "grün"},
        {qRgb(0, 0, 255), "blau"},  {qRgb(255, 255, 255), "weiß"},
    };
    // qRgb yields full alpha, so the colour's own alpha is forced to the same value; otherwise a
    // half-transparent red would match no entry.
    const QRgb rgb = colour.rgb() | 0xff000000u;
    for (const auto &[value, word] : words)
        if (value == rgb)
            return QString::fromUtf8(word);
    // Any other colour is given as its hex code, so the text never lacks a colour.
    return colour.name();
}

bool is(const QColor &colour, Qt::GlobalColor known)
{
    return (colour.rgb() | 0xff000000u) == QColor(known).rgb();
}

const QString &finalPlace()
{
    static const QString text = QStringLiteral("fertig, an endgültiger Stelle");
    return text;
}

QString barText(const TSortieralgorithmus &sorter, std::int32_t position, const QColor &colour,
                const QString &meaning)
{
    const QString bar = QStringLiteral("Stelle %1: %2, %3")
                            .arg(position)
                            .arg(sorter.Values[position])
                            .arg(colourWord(colour));
    return meaning.isEmpty() ? bar : QStringLiteral("%1, %2").arg(bar, meaning);
}

// The positions of a Quicksort run that lie in no range still to be partitioned.
bool quicksortFinal(const TQuicksort &sorter, const std::vector<Range> &waiting, std::int32_t position)
{
    // Without a queue no run has begun, and bars beyond ItemCount do not belong to the run, so
    // neither counts as final.
    if (!Queue || position > ItemCount)
        return false;
    // The range being partitioned has already been taken out of the queue, so it must be excluded
    // separately. With 1 bis 5 in work and 7 bis 10 waiting in a run of 10, only place 6 is final.
    if (!sorter.NeedRange && sorter.RangeLeft <= position && position <= sorter.RangeRight)
        return false;
    return !inAny(waiting, position);
}

QString summaryStart(Visualiser which)
{
    return QStringLiteral("%1: %2").arg(nameOf(which),
                                        counted(ItemCount, QStringLiteral("Wert"), QStringLiteral("Werte")));
}

QString sortedSummary(Visualiser which, std::int32_t comparisons)
{
    return QStringLiteral("%1, fertig sortiert, %2.").arg(summaryStart(which), comparisonsText(comparisons));
}

QString notStartedSummary(Visualiser which)
{
    return QStringLiteral("%1: noch nicht gestartet.").arg(nameOf(which));
}

QString finalPlaces(std::int32_t first, std::int32_t last)
{
    // An empty span shows as first > last: Minsort at Place 1 passes 1 and 0, and Bubblesort with
    // Limit equal to ItemCount passes ItemCount + 1 and ItemCount.
    return first > last ? QStringLiteral("noch keine Stelle fertig")
                        : places(first, last) + QStringLiteral(" fertig");
}

} // namespace

Before<TMinsort> before(const TMinsort &sorter)
{
    // Must be taken before Step runs, because narrateStep works out what happened by comparing
    // this state with the one after. The item count is kept too, so that the later test does not
    // depend on the global.
    return {sorter, ItemCount, {}, false};
}

Before<TBubblesort> before(const TBubblesort &sorter)
{
    return {sorter, ItemCount, {}, false};
}

Before<TQuicksort> before(const TQuicksort &sorter)
{
    // The entries are copied out because the step changes the queue itself. hasQueue keeps "not
    // started" apart from "nothing left to sort", as the entries are empty in both cases.
    return {sorter, ItemCount, queueEntries(), Queue != nullptr};
}

StepStory narrateStep(const Before<TMinsort> &was, const TMinsort &after)
{
    const TMinsort &old = was.sorter;
    if (old.Place < 1)
        return notStarted(Visualiser::Minsort);
    // Also a finished run of more values than the one being started, in a step inside its Init.
    if (old.Place >= was.itemCount)
        return finishedBefore(Visualiser::Minsort, after.Comparisons);
    if (!holdsValue(old.MinIndex))
        return {};
    const std::int32_t minimum = old.Values[old.MinIndex];
    // An unchanged Place means that the step only compared the value at the old Scan with the
    // minimum. MinIndex having moved to that Scan shows that the value was smaller; an equal value
    // leaves the minimum alone.
    if (after.Place == old.Place) {
        if (!holdsValue(old.Scan))
            return {};
        const QString pattern =
            after.MinIndex == old.Scan
                ? QStringLiteral("Stelle %1: %2 ist kleiner als das Minimum %3, neues Minimum.")
                : QStringLiteral("Stelle %1: %2 ist nicht kleiner als das Minimum %3.");
        return {pattern.arg(old.Scan).arg(old.Values[old.Scan]).arg(minimum), {}, false};
    }
    StepStory story;
    // A swap is recognised by the changed value at the old Place. With 88 at place 1 and the
    // minimum 12 at place 7, place 1 now holds 12 and the swap is told with both values.
    if (after.Values[old.Place] != old.Values[old.Place])
        story.sentence =
            QStringLiteral("Tausch: %1 von Stelle %2 an Stelle %3, %4 an Stelle %2. Stelle %3 ist fertig.")
                .arg(minimum)
                .arg(old.MinIndex)
                .arg(old.Place)
                .arg(old.Values[old.Place]);
    else
        story.sentence = QStringLiteral("Kein Tausch: %1 an Stelle %2 ist das Minimum. Stelle %2 ist fertig.")
                             .arg(minimum)
                             .arg(old.Place);
    story.milestone = QStringLiteral("Minsort: Stelle %1 fertig.").arg(old.Place);
    // The last place needs no pass of its own: with 10 values, the pass that moves Place from 9 to
    // 10 finishes the sort, and its finish text replaces the milestone set above.
    if (after.Place >= was.itemCount)
        addFinish(story, Visualiser::Minsort, after.Comparisons);
    return story;
}

StepStory narrateStep(const Before<TBubblesort> &was, const TBubblesort &after)
{
    const TBubblesort &old = was.sorter;
    // The upper bound also protects the reads below, which use Limit, and Scan + 1 up to Limit, as
    // indexes into Values.
    if (old.Limit < 1 || old.Limit > MaxItemCount)
        return notStarted(Visualiser::Bubblesort);
    // While Scan is below Limit the step compared two neighbours. Scan + 1 is then at most Limit,
    // so checking Scan alone covers both reads.
    if (old.Scan < old.Limit) {
        if (!holdsValue(old.Scan))
            return {};
        const std::int32_t left = old.Values[old.Scan];
        const std::int32_t right = old.Values[old.Scan + 1];
        const QString pattern =
            after.Values[old.Scan] != left
                ? QStringLiteral("Stelle %1 und %2: %3 ist größer als %4, getauscht.")
                : QStringLiteral("Stelle %1 und %2: %3 ist nicht größer als %4, kein Tausch.");
        return {pattern.arg(old.Scan).arg(old.Scan + 1).arg(left).arg(right), {}, false};
    }
    // Scan has reached Limit, so this step ended a pass, unless Limit was already 1 and there was
    // nothing left to do. Testing the old Limit keeps the finishing step, which goes from 2 to 1,
    // out of this case.
    if (old.Limit == 1)
        return finishedBefore(Visualiser::Bubblesort, after.Comparisons);
    const std::int32_t carried = old.Values[old.Limit];
    StepStory story{
        QStringLiteral("Durchgang fertig: %1 steht endgültig an Stelle %2.").arg(carried).arg(old.Limit),
        QStringLiteral("Bubblesort: %1 steht an Stelle %2.").arg(carried).arg(old.Limit), false};
    if (after.Limit == 1)
        addFinish(story, Visualiser::Bubblesort, after.Comparisons);
    return story;
}

StepStory narrateStep(const Before<TQuicksort> &was, const TQuicksort &after)
{
    const TQuicksort &old = was.sorter;
    if (!was.hasQueue)
        return notStarted(Visualiser::Quicksort);
    // Needing a range with none waiting means that the sort was over before this step.
    if (old.NeedRange && was.queue.empty())
        return finishedBefore(Visualiser::Quicksort, after.Comparisons);

    QStringList parts;
    std::int32_t left = old.LeftIndex;
    std::int32_t right = old.RightIndex;
    std::size_t takenEntries = 0;
    // Such a step first takes a range, which is two queue entries, and then compares from its two
    // ends. The old indexes belong to the previous range, so the new bounds are read from `after`.
    if (old.NeedRange) {
        takenEntries = 2;
        left = after.RangeLeft;
        right = after.RangeRight;
        if (!holdsValue(left) || !holdsValue(right))
            return {};
        parts << QStringLiteral("Bereich %1 bis %2, Pivot %3 von Stelle %4; links %5, rechts %6.")
                     .arg(left)
                     .arg(right)
                     .arg(after.PivotValue)
                     .arg((left + right) / 2)
                     .arg(old.Values[left])
                     .arg(old.Values[right]);
    }
    // Once the indexes have crossed there is no pair to compare, and the sentence consists of the
    // split alone.
    if (left <= right && holdsValue(left) && holdsValue(right))
        parts << quicksortComparison(old, after, left, right);

    StepStory story;
    // The range is still being partitioned, so there is no milestone and automatic stepping has
    // nothing to speak.
    if (!after.NeedRange) {
        story.sentence = parts.join(QLatin1Char(' '));
        return story;
    }
    // What the step put into the queue follows the entries it found there and did not take.
    const std::vector<std::int32_t> entries = queueEntries();
    // With 6 entries before and 2 taken, 4 are kept, so entries from index 4 onwards are new. The
    // min stops the unsigned subtraction from wrapping when the queue held fewer than were taken.
    const std::size_t kept = was.queue.size() - std::min(takenEntries, was.queue.size());
    const std::vector<Range> waiting = rangesFrom(entries, 0);
    parts << quicksortSplit({after.RangeLeft, after.RangeRight}, rangesFrom(entries, kept), waiting);
    story.sentence = parts.join(QLatin1Char(' '));
    story.milestone = QStringLiteral("Quicksort: geteilt, %1.").arg(waitingText(waiting.size()));
    // Nothing waits after the split, so this step finished the sort and its finish text replaces
    // the "geteilt" milestone.
    if (waiting.empty())
        addFinish(story, Visualiser::Quicksort, after.Comparisons);
    return story;
}

QString narrateStart(std::int32_t mode, std::int32_t itemCount)
{
    const ModeLayout *layout = layoutOf(mode);
    if (!layout)
        return QStringLiteral("Kein Sortierverfahren gewählt.");
    const QString values = counted(itemCount, QStringLiteral("neuer Wert"), QStringLiteral("neue Werte"));
    if (layout->stepOrder.size() == 1)
        return QStringLiteral("%1: %2.").arg(nameOf(layout->stepOrder.front()), values);
    // Names follow the step order, so the sort that is stepped first is named first.
    return QStringLiteral("Vergleich: %1 und %2, je %3.")
        .arg(nameOf(layout->stepOrder.front()), nameOf(layout->stepOrder.back()), values);
}

QString barName(const TMinsort &sorter, std::int32_t position, const QColor &colour)
{
    if (!holdsValue(position))
        return {};
    QString meaning;
    // The first match wins. Once the sort has finished, the bar at MinIndex is therefore called
    // final and not the smallest so far, and bars beyond ItemCount get no such claim.
    if (is(colour, Qt::blue) || (sorter.Finished() && position <= ItemCount))
        meaning = finalPlace();
    else if (is(colour, Qt::red) || (sorter.Place >= 1 && position == sorter.MinIndex))
        meaning = QStringLiteral("kleinster Wert bisher");
    else if (is(colour, Qt::green))
        meaning = QStringLiteral("wird als Nächstes verglichen");
    return barText(sorter, position, colour, meaning);
}

QString barName(const TBubblesort &sorter, std::int32_t position, const QColor &colour)
{
    if (!holdsValue(position))
        return {};
    QString meaning;
    // Red has two meanings here, told apart by Limit: with a Limit of 6, a red bar at 8 is final,
    // while one at 4 is being carried. After the finish each red bar is final.
    if (is(colour, Qt::red) && sorter.Limit >= 1)
        meaning = sorter.Finished() || position > sorter.Limit ? finalPlace()
                                                               : QStringLiteral("wird nach rechts getragen");
    return barText(sorter, position, colour, meaning);
}

QString barName(const TQuicksort &sorter, std::int32_t position, const QColor &colour)
{
    if (!holdsValue(position))
        return {};
    QStringList meaning;
    // Once sorted, the last indexes' colours stay on the bars but stand for nothing.
    if (!sorter.Finished()) {
        if (is(colour, Qt::red))
            meaning << QStringLiteral("linker Index");
        else if (is(colour, Qt::blue))
            meaning << (position == sorter.LeftIndex ? QStringLiteral("linker und rechter Index")
                                                     : QStringLiteral("rechter Index"));
    }
    // Finality is worked out from the ranges and not from the colour. With no range in work and
    // none waiting, each place up to ItemCount is final.
    if (quicksortFinal(sorter, rangesFrom(queueEntries(), 0), position))
        meaning << QStringLiteral("fertig");
    return barText(sorter, position, colour, meaning.join(QStringLiteral(", ")));
}

QString chartSummary(const TMinsort &sorter)
{
    if (sorter.Place < 1)
        return notStartedSummary(Visualiser::Minsort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Minsort, sorter.Comparisons);
    // The minimum is read from Values below, so without a valid index the summary stays empty.
    if (!holdsValue(sorter.MinIndex))
        return {};
    return QStringLiteral("%1, %2, Minimum bisher %3 an Stelle %4.")
        .arg(summaryStart(Visualiser::Minsort), finalPlaces(1, sorter.Place - 1))
        .arg(sorter.Values[sorter.MinIndex])
        .arg(sorter.MinIndex);
}

QString chartSummary(const TBubblesort &sorter)
{
    if (sorter.Limit < 1)
        return notStartedSummary(Visualiser::Bubblesort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Bubblesort, sorter.Comparisons);
    // Places above Limit are final: a Limit of 7 with 10 values gives "Stellen 8 bis 10 fertig".
    QString summary = QStringLiteral("%1, %2, Durchgang bis Stelle %3")
                          .arg(summaryStart(Visualiser::Bubblesort), finalPlaces(sorter.Limit + 1, ItemCount))
                          .arg(sorter.Limit);
    // At the start of a pass nothing is carried yet.
    if (sorter.Scan > 1 && holdsValue(sorter.Scan))
        summary += QStringLiteral(", %1 an Stelle %2 wird nach rechts getragen")
                       .arg(sorter.Values[sorter.Scan])
                       .arg(sorter.Scan);
    return summary + QLatin1Char('.');
}

QString chartSummary(const TQuicksort &sorter)
{
    if (!Queue)
        return notStartedSummary(Visualiser::Quicksort);
    if (sorter.Finished())
        return sortedSummary(Visualiser::Quicksort, sorter.Comparisons);
    const std::vector<Range> waiting = rangesFrom(queueEntries(), 0);
    std::int32_t finals = 0;
    // Final places can lie scattered between the ranges, so they are counted rather than given as
    // a span.
    for (std::int32_t position = 1; position <= std::min(ItemCount, MaxItemCount); ++position)
        finals += quicksortFinal(sorter, waiting, position) ? 1 : 0;
    const QString finalText =
        finals == 0 ? QStringLiteral("keine Stelle fertig")
                    : QStringLiteral("%1 fertig")
                          .arg(counted(finals, QStringLiteral("Stelle"), QStringLiteral("Stellen")));
    // Must come before the next case, which reads waiting.front() and so needs at least one range.
    if (sorter.NeedRange && waiting.empty())
        return {};
    if (sorter.NeedRange)
        return QStringLiteral("%1, %2, %3, als Nächstes Bereich %4.")
            .arg(summaryStart(Visualiser::Quicksort), finalText, waitingText(waiting.size()),
                 rangeText(waiting.front()));
    // The range in work is in neither the final count nor the waiting count, so it is named on its
    // own.
    return QStringLiteral("%1, %2, Bereich %3 wird geteilt, Pivot %4, %5.")
        .arg(summaryStart(Visualiser::Quicksort), finalText, rangeText({sorter.RangeLeft, sorter.RangeRight}))
        .arg(sorter.PivotValue)
        .arg(waitingText(waiting.size()));
}

QString sizeCorrection(const QString &typed, int minimum, int maximum)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The size control's own reading: any whole number, with a sign and leading zeros if need be.
    static const QRegularExpression wholeNumber(QStringLiteral("^([+-]?)0*(\\d+)$"));
    const QRegularExpressionMatch match = wholeNumber.match(trimmed);
    if (!match.hasMatch())
        return QStringLiteral("%1 ist keine Zahl, die Feldgröße bleibt").arg(trimmed);
    // The pattern drops leading zeros but keeps one digit: "-007" gives the sign and "7", and
    // "000" gives "0".
    const bool negative = match.captured(1) == QLatin1String("-");
    const QString digits = match.captured(2);
    // "-0" is spoken as "0".
    const QString number = negative && digits != QLatin1String("0") ? QLatin1Char('-') + digits : digits;
    // A number too long for the conversion lies beyond the limit on its side.
    bool converted = false;
    const qlonglong value = number.toLongLong(&converted);
    // Without a converted value the sign alone decides: a negative number counts as too small, and
    // twenty nines in a row as too large. With limits of 10 and 100, "5" gives "5 ist zu klein,
    // Feldgröße 10".
    if (converted ? value < minimum : negative)
        return QStringLiteral("%1 ist zu klein, Feldgröße %2").arg(number).arg(minimum);
    if (converted ? value > maximum : !negative)
        return QStringLiteral("%1 ist zu groß, Feldgröße %2").arg(number).arg(maximum);
    return {};
}
