// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/narration/words.h"

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

// The word of the window's own count, "Vergleichsschritte".
QString stepsText(std::int32_t comparisons)
{
    return counted(comparisons, QStringLiteral("Vergleichsschritt"), QStringLiteral("Vergleichsschritte"));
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

// "Stelle 7 mit 41"
QString barValue(const TSortieralgorithmus &sorter, std::int32_t position)
{
    return QStringLiteral("Stelle %1 mit %2").arg(position).arg(sorter.Values[position]);
}

} // namespace

bool holdsValue(std::int32_t position)
{
    return position >= 1 && position <= MaxItemCount;
}

QString counted(std::int32_t count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString places(std::int32_t first, std::int32_t last)
{
    if (first == last)
        return QStringLiteral("Stelle %1").arg(first);
    if (last == first + 1)
        return QStringLiteral("Stellen %1 und %2").arg(first).arg(last);
    return QStringLiteral("Stellen %1 bis %2").arg(first).arg(last);
}

QString finalPlaces(std::int32_t first, std::int32_t last)
{
    return first > last ? QStringLiteral("noch keine Stelle fertig")
                        : places(first, last) + QStringLiteral(" fertig");
}

QString finishText(Visualiser which, std::int32_t comparisons)
{
    // "nach 1 Vergleichsschritt", "nach 45 Vergleichsschritten".
    return QStringLiteral("%1 fertig nach %2.")
        .arg(nameOf(which), counted(comparisons, QStringLiteral("Vergleichsschritt"),
                                    QStringLiteral("Vergleichsschritten")));
}

StepStory notStarted(Visualiser which)
{
    return {QStringLiteral("%1 ist noch nicht gestartet.").arg(nameOf(which)), {}, {}, false};
}

StepStory finishedBefore(Visualiser which, std::int32_t comparisons, const RunView &run)
{
    return {QStringLiteral("%1 ist fertig, %2.")
                .arg(nameOf(which), stepsText(run.finishedWith.value_or(comparisons))),
            {},
            {},
            false};
}

void addFinish(StepStory &story, Visualiser which, std::int32_t comparisons)
{
    story.milestone = finishText(which, comparisons);
    story.shortMilestone.clear();
    story.sentence =
        story.sentence.isEmpty() ? story.milestone : story.milestone + QLatin1Char(' ') + story.sentence;
    story.finished = true;
}

QColor shownColour(const TSortieralgorithmus &sorter, std::int32_t position)
{
    if (!sorter.Panel || !holdsValue(position))
        return {};
    const QPoint inside(BarPitch * position, sorter.Baseline - std::max(1, sorter.Values[position] / 2));
    const QImage &picture = sorter.Panel->picture();
    return picture.valid(inside) ? picture.pixelColor(inside) : QColor();
}

bool isColour(const QColor &colour, Qt::GlobalColor known)
{
    return (colour.rgb() | 0xff000000u) == QColor(known).rgb();
}

QString shownBar(const TSortieralgorithmus &sorter, std::int32_t position)
{
    const QColor colour = shownColour(sorter, position);
    return isColour(colour, Qt::black)
               ? barValue(sorter, position)
               : QStringLiteral("%1, %2").arg(barValue(sorter, position), colourWord(colour));
}

// Flat review reads a chart's bars as one line, so a plain black bar says only its place and value.
QString barText(const TSortieralgorithmus &sorter, std::int32_t position, const QColor &colour,
                const QString &meaning)
{
    QStringList parts{barValue(sorter, position)};
    if (!isColour(colour, Qt::black) || !meaning.isEmpty())
        parts << colourWord(colour);
    if (!meaning.isEmpty())
        parts << meaning;
    return parts.join(QStringLiteral(", "));
}

QString finalPlace()
{
    return QStringLiteral("fertig");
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
