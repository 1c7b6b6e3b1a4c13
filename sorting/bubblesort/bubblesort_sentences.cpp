// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/bubblesort/bubblesort_sentences.h"

// Puts Bubblesort's progress into German sentences. A single step is told from its record alone,
// which still holds the values and limit from before the step changed them, while a bar or the
// whole chart is read from the sorter's current Scan and Limit. A sort not yet started and one
// already finished get wording of their own.
StepStory BubblesortSentences::step(const TBubblesort::StepRecord &step, const RunView &run)
{
    using Kind = TBubblesort::StepRecord::Kind;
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
    // A Step after the end leaves Comparisons alone, so the count passed on is still the final
    // one.
    if (step.kind != Kind::PassEnd)
        return finishedBefore(Visualiser::Bubblesort, step.comparisons, run);
    StepStory story{QStringLiteral("Durchgang fertig, %1 steht endgültig an Stelle %2.")
                        .arg(step.limitValue)
                        .arg(step.limit),
                    places(step.limit, step.itemCount) + QStringLiteral(" fertig."),
                    QStringLiteral("Ab Stelle %1 fertig.").arg(step.limit), false};
    // The record holds the old limit: at 5 the next pass runs to 4, at 2 the sort is finished,
    // since position 1 has no neighbour left to compare with.
    if (step.finishes)
        addFinish(story, Visualiser::Bubblesort, step.comparisons);
    else
        story.sentence += QStringLiteral(" Nächster Durchgang bis Stelle %1.").arg(step.limit - 1);
    return story;
}

QString BubblesortSentences::bar(const TBubblesort &sorter, std::int32_t position, const QColor &colour,
                                 const RunView &) const
{
    if (!holdsValue(position))
        return {};
    QString meaning;
    // Red has two meanings: with Limit 8, bar 9 is final but bar 8 is being carried. Finished is
    // asked separately because bar 1 does not lie beyond a Limit of 1.
    if (isColour(colour, Qt::red) && sorter.Started())
        meaning = sorter.Finished() || position > sorter.Limit ? finalPlace()
                                                               : QStringLiteral("wird nach rechts getragen");
    return barText(sorter, position, colour, meaning);
}

QString BubblesortSentences::summary(const TBubblesort &sorter, const RunView &run) const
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
    // With Limit 5 the last pair is 4 and 5; once Scan reaches 5, the next Step closes the pass.
    if (sorter.Scan < sorter.Limit)
        summary += QStringLiteral(", als Nächstes %1").arg(places(sorter.Scan, sorter.Scan + 1));
    else
        summary += QStringLiteral(", als Nächstes das Ende des Durchgangs");
    return summary + QLatin1Char('.');
}
