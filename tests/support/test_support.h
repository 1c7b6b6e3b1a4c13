// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// Helpers shared by the tests: a host for visualisers under test, runs from chosen values, reading
// a panel's picture and recording what reaches its canvas.

#include "sorting/random_values.h"
#include "sorting/sorting_panel.h"
#include "sorting/sorts.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>
#include <numeric>
#include <type_traits>

namespace test {

inline const QColor Black(0, 0, 0);
inline const QColor White(255, 255, 255);
inline const QColor Red(255, 0, 0);
inline const QColor Green(0, 255, 0);
inline const QColor Blue(0, 0, 255);

inline QSet<QRgb> coloursIn(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000u);
    return colours;
}

inline bool onlyTheFiveColours(const QImage &image)
{
    const QSet<QRgb> allowed{Black.rgb(), White.rgb(), Red.rgb(), Green.rgb(), Blue.rgb()};
    return coloursIn(image).subtract(allowed).isEmpty();
}

// Checks the picture against bars 1..count of the given colours (white above each bar, the bar's
// colour from Baseline - value up to Baseline - 1) and plain white elsewhere, a row at a time.
// Returns an empty string when the picture matches, else the first mismatch.
inline QString barMismatch(const TSortieralgorithmus &sorter, int count, const QVector<QColor> &colours)
{
    const QImage &picture = sorter.Panel->picture();
    if (picture.size() != sorter.Panel->size())
        return QStringLiteral("the picture is not the panel's size");
    // Each column's bar colour and the rows it covers, top .. Baseline - 1; none where top is the height.
    QVector<QRgb> barColour(picture.width(), White.rgb());
    QVector<int> top(picture.width(), picture.height());
    for (int x = 0; x < picture.width(); ++x) {
        const int bar = (x + 2) / 7;
        if (bar >= 1 && bar <= count && x >= 7 * bar - 2 && x <= 7 * bar + 2) {
            top[x] = sorter.Baseline - sorter.Values[bar];
            barColour[x] = colours.value(bar - 1, Black).rgb();
        }
    }
    const QRgb white = White.rgb();
    const QRgb *colourOf = barColour.constData();
    const int *topOf = top.constData();
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb expected = (y >= topOf[x] && y < sorter.Baseline) ? colourOf[x] : white;
            if ((line[x] | 0xff000000u) != expected)
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(picture.pixelColor(x, y).name(), QColor(expected).name());
        }
    }
    return {};
}

inline QVector<QColor> allBars(int count, const QColor &colour)
{
    return QVector<QColor>(count, colour);
}

// Bar colours written as letters, r red, g green, b blue and any other black: "kbrk".
inline QVector<QColor> barColours(const QString &letters)
{
    QVector<QColor> colours;
    for (QChar letter : letters)
        colours << (letter == 'r' ? Red : letter == 'g' ? Green : letter == 'b' ? Blue : Black);
    return colours;
}

// A bare window and a timer in the main window's place, as the host of one visualiser under test,
// with the fill clock fixed so that its runs repeat.
template <typename Sorter> class Fixture {
public:
    explicit Fixture(std::uint32_t tick)
    {
        window.resize(731, 581);
        Host = {&window, [this] { Timer1.stop(); }};
        setTickSource([tick] { return tick; });
        RandomRange = 340;
        ItemCount = 100;
        sorter = std::make_unique<Sorter>();
    }
    ~Fixture()
    {
        setTickSource({});
        setValueSource({});
        if constexpr (std::is_base_of_v<TQuicksort, Sorter>)
            Queue.reset();
        sorter.reset();
        Host = {};
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    QWidget window;
    // Stands for the main window's automatic stepping timer, which finished sorts stop.
    QTimer Timer1;
    std::unique_ptr<Sorter> sorter;
};

// Starts a run through the visualiser's own Init, with the given values in place of random ones
// (ItemCount becomes their number), so that traces can start from known data.
template <typename Sorter> void initWith(Sorter &sorter, const QVector<int> &values)
{
    ItemCount = static_cast<std::int32_t>(values.size());
    setValueSource([values](std::int32_t position) { return values[position - 1]; });
    sorter.Init();
    setValueSource({});
}

// Starts a run of the count tables' data sets: "random" (the fill's own values), "ascending"
// (10, 11, ...) or "equal" (all 50).
template <typename Sorter> void initWithPattern(Sorter &sorter, int count, const QString &name)
{
    if (name == QLatin1String("random")) {
        ItemCount = count;
        sorter.Init();
        return;
    }
    QVector<int> values(count, 50);
    if (name == QLatin1String("ascending"))
        std::iota(values.begin(), values.end(), 10);
    initWith(sorter, values);
}

inline QVector<int> valuesOf(const TSortieralgorithmus &sorter)
{
    return QVector<int>(sorter.Values.begin() + 1, sorter.Values.begin() + 1 + ItemCount);
}

// Records the lines drawn on a panel as (bar, colour) pairs, "bar" being x / 7 for lines standing
// on the baseline at a bar's centre; other lines are kept as marker lines by their x.
struct Stroke {
    int bar = 0; // 0 when the line is not a bar
    int x = 0;
    QColor colour;
    int width = 0;
    bool rectangle = false;
    friend bool operator==(const Stroke &a, const Stroke &b)
    {
        return a.bar == b.bar && a.x == b.x && a.colour == b.colour && a.width == b.width &&
               a.rectangle == b.rectangle;
    }
};

class Recorder {
public:
    explicit Recorder(TSortieralgorithmus &sorter) : m_sorter(sorter)
    {
        sorter.Panel->canvas().setRecorder([this](const DrawCall &call) {
            Stroke stroke;
            stroke.colour = call.penColor;
            stroke.width = call.penWidth;
            stroke.rectangle = call.kind == DrawCall::Kind::Rectangle;
            stroke.x = call.from.x();
            if (!stroke.rectangle && call.from.x() % 7 == 0 && call.from.x() == call.to.x() &&
                call.from.y() == m_sorter.Baseline)
                stroke.bar = call.from.x() / 7;
            strokes.append(stroke);
        });
    }
    ~Recorder() { m_sorter.Panel->canvas().setRecorder({}); }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // The bars drawn since the last call, as "3 red" and the like, in order.
    QStringList takeBars()
    {
        QStringList bars;
        for (const Stroke &stroke : std::as_const(strokes))
            bars << (stroke.bar
                         ? QStringLiteral("%1 %2").arg(stroke.bar).arg(colourName(stroke.colour))
                         : QStringLiteral("line x=%1 %2").arg(stroke.x).arg(colourName(stroke.colour)));
        strokes.clear();
        return bars;
    }

    static QString colourName(const QColor &colour)
    {
        if (colour == Black)
            return QStringLiteral("black");
        if (colour == White)
            return QStringLiteral("white");
        if (colour == Red)
            return QStringLiteral("red");
        if (colour == Green)
            return QStringLiteral("green");
        if (colour == Blue)
            return QStringLiteral("blue");
        return colour.name();
    }

    QVector<Stroke> strokes;

private:
    TSortieralgorithmus &m_sorter;
};

} // namespace test
