// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/minsort/minsort_sentences.h"

StepStory MinsortSentences::step(const TMinsort::StepRecord &step, const RunView &run)
{
    using Kind = TMinsort::StepRecord::Kind;
    if (step.place < 1)
        return notStarted(Visualiser::Minsort);
    // Also a finished run of more values than the one being started, in a step inside its Init.
    if (step.kind == Kind::None || step.kind == Kind::Finished || step.place >= step.itemCount)
        return finishedBefore(Visualiser::Minsort, step.comparisons, run);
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
    const bool last = step.place + 1 >= step.itemCount;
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
        addFinish(story, Visualiser::Minsort, step.comparisons);
    return story;
}

// The colour word is what the panel shows; what the bar stands for comes from the fields.
QString MinsortSentences::bar(const TMinsort &sorter, std::int32_t position, const QColor &colour,
                              const RunView &run) const
{
    if (!holdsValue(position))
        return {};
    QString meaning;
    const bool passUnderWay = sorter.Started() && !sorter.Finished();
    if (isColour(colour, Qt::blue) || (sorter.Finished() && position <= run.itemCount) ||
        (sorter.Started() && position < sorter.Place))
        meaning = finalPlace();
    else if (passUnderWay && position == sorter.MinIndex)
        meaning = QStringLiteral("kleinster Wert bisher");
    else if (passUnderWay && position == sorter.Scan)
        meaning = QStringLiteral("wird als Nächstes verglichen");
    return barText(sorter, position, colour, meaning);
}

QString MinsortSentences::summary(const TMinsort &sorter, const RunView &run) const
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
