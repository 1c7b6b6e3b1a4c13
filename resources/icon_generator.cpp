// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Draws the application icon, a bar chart in the sorting panel's colours, and writes every form of it
// that the build embeds or installs. Usage: icon_generator OUTPUT_DIR THEME_ICON_NAME [SIDE...]
//   OUTPUT_DIR/tavoline.png                          74 x 76, embedded into the program
//   OUTPUT_DIR/tavoline.ico                          the same picture for the Windows resource script
//   OUTPUT_DIR/hicolor/SxS/apps/THEME_ICON_NAME.png  one square picture per SIDE, for the icon theme
//   OUTPUT_DIR/hicolor/scalable/apps/THEME_ICON_NAME.svg  the same chart as a vector picture

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// The picture is laid out on this grid and stretched to other sizes but the small ones (pixelChart).
constexpr int GridWidth = 74;
constexpr int GridHeight = 76;
constexpr int Frame = 2;
constexpr int FirstBarLeft = 5;
constexpr int BarWidth = 4;
constexpr int BarPitch = 6;
constexpr int Baseline = 71;
constexpr int BarHeights[] = {28, 50, 18, 62, 36, 22, 56, 14, 44, 66, 32};
constexpr int RedBar = 5;
constexpr int BlueBar = 6;
// The two green range markers stand in the gaps before bar 3 and after bar 8, as quicksort draws them.
constexpr int MarkerLefts[] = {21, 57};
constexpr int MarkerWidth = 2;

const QColor LightGrey(212, 212, 212);
const QColor DarkGrey(64, 64, 64);

struct Shape {
    QRectF rect;
    QColor colour;
};

// The chart on the 74 x 76 grid, in the order it is painted.
QList<Shape> barChart()
{
    QList<Shape> shapes{{QRectF(0, 0, GridWidth, GridHeight), LightGrey}};
    for (int bar = 0; bar < int(std::size(BarHeights)); ++bar) {
        const QColor colour = bar == RedBar ? Qt::red : bar == BlueBar ? Qt::blue : Qt::black;
        shapes.append(
            {QRectF(FirstBarLeft + BarPitch * bar, Baseline - BarHeights[bar], BarWidth, BarHeights[bar]),
             colour});
    }
    for (const int left : MarkerLefts)
        shapes.append({QRectF(left, Frame, MarkerWidth, GridHeight - 2 * Frame), Qt::green});
    shapes.append({QRectF(0, 0, GridWidth, Frame), DarkGrey});
    shapes.append({QRectF(0, GridHeight - Frame, GridWidth, Frame), DarkGrey});
    shapes.append({QRectF(0, 0, Frame, GridHeight), DarkGrey});
    shapes.append({QRectF(GridWidth - Frame, 0, Frame, GridHeight), DarkGrey});
    return shapes;
}

// Scaled down to 48 pixels or fewer the chart's bars get fractional edges that smear into grey, so
// these sizes have bars of their own on whole pixels: fewer of them at 16 to 32 pixels, two pixels
// wide, three at 48, each with a one-pixel gap; one-pixel green lines; a one-pixel frame; and a row
// of ground below the bars and above the tallest one.
struct PixelBar {
    int left;
    int height; // 0 for a green line over the full height
    QColor colour;
};

struct PixelChart {
    int barWidth = 2;
    QList<PixelBar> bars;
};

PixelChart pixelChart(int side)
{
    switch (side) {
    case 16:
        return {2,
                {{2, 6, Qt::black},
                 {4, 0, Qt::green},
                 {5, 11, Qt::black},
                 {8, 4, Qt::red},
                 {11, 8, Qt::blue},
                 {13, 0, Qt::green}}};
    case 22:
        return {2,
                {{2, 8, Qt::black},
                 {5, 15, Qt::black},
                 {7, 0, Qt::green},
                 {8, 5, Qt::black},
                 {11, 11, Qt::red},
                 {14, 17, Qt::blue},
                 {17, 13, Qt::black},
                 {19, 0, Qt::green}}};
    case 24:
        return {2,
                {{2, 9, Qt::black},
                 {5, 16, Qt::black},
                 {7, 0, Qt::green},
                 {8, 6, Qt::black},
                 {11, 12, Qt::red},
                 {14, 18, Qt::blue},
                 {17, 14, Qt::black},
                 {19, 0, Qt::green},
                 {20, 10, Qt::black}}};
    case 32:
        return {2,
                {{3, 12, Qt::black},
                 {6, 21, Qt::black},
                 {8, 0, Qt::green},
                 {9, 8, Qt::black},
                 {12, 26, Qt::black},
                 {15, 15, Qt::red},
                 {18, 24, Qt::blue},
                 {21, 6, Qt::black},
                 {23, 0, Qt::green},
                 {24, 18, Qt::black},
                 {27, 27, Qt::black}}};
    case 48:
        return {3,
                {{2, 18, Qt::black},
                 {6, 32, Qt::black},
                 {9, 0, Qt::green},
                 {10, 11, Qt::black},
                 {14, 39, Qt::black},
                 {18, 23, Qt::black},
                 {22, 14, Qt::red},
                 {26, 36, Qt::blue},
                 {30, 9, Qt::black},
                 {34, 28, Qt::black},
                 {37, 0, Qt::green},
                 {38, 42, Qt::black},
                 {42, 20, Qt::black}}};
    default:
        return {};
    }
}

QImage renderOnPixels(int side, const PixelChart &chart)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(DarkGrey);
    QPainter painter(&image);
    painter.fillRect(1, 1, side - 2, side - 2, LightGrey);
    const int foot = side - 3;
    for (const PixelBar &bar : chart.bars) {
        if (bar.height == 0)
            painter.fillRect(bar.left, 1, 1, side - 2, bar.colour);
        else
            painter.fillRect(bar.left, foot - bar.height + 1, chart.barWidth, bar.height, bar.colour);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

// Stretched to a square like the theme's pictures.
QByteArray svgFile()
{
    QByteArray svg = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 74 76\" "
        "preserveAspectRatio=\"none\">\n");
    for (const Shape &shape : barChart())
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(shape.rect.x())
                   .arg(shape.rect.y())
                   .arg(shape.rect.width())
                   .arg(shape.rect.height())
                   .arg(shape.colour.name())
                   .toUtf8();
    return svg + "</svg>\n";
}

// 24-bit colour without alpha, so that every form of the icon is fully opaque.
QImage render(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size.width()) / GridWidth, double(size.height()) / GridHeight);
    for (const Shape &shape : barChart())
        painter.fillRect(shape.rect, shape.colour);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

// An ICO file with one 24-bit bitmap. Qt's own ICO writer would store 32 bits with alpha instead.
QByteArray icoFile(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const int pixelRowBytes = (width * 3 + 3) / 4 * 4;
    const int maskRowBytes = (width + 31) / 32 * 4;
    const auto pixelBytes = quint32((pixelRowBytes + maskRowBytes) * height);
    constexpr quint32 DirectorySize = 6 + 16;
    constexpr quint32 InfoHeaderSize = 40;

    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);
    out << quint8(width) << quint8(height) << quint8(0) << quint8(0) << quint16(1) << quint16(24)
        << quint32(InfoHeaderSize + pixelBytes) << DirectorySize;
    // The bitmap's height counts the colour rows and the transparency mask below them.
    out << InfoHeaderSize << qint32(width) << qint32(2 * height) << quint16(1) << quint16(24) << quint32(0)
        << pixelBytes << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = height - 1; y >= 0; --y) {
        const uchar *rgb = image.constScanLine(y);
        for (qsizetype x = 0; x < width; ++x)
            out << rgb[3 * x + 2] << rgb[3 * x + 1] << rgb[3 * x];
        for (int pad = width * 3; pad < pixelRowBytes; ++pad)
            out << quint8(0);
    }
    // An all-zero mask: every pixel opaque.
    for (int i = 0; i < maskRowBytes * height; ++i)
        out << quint8(0);
    return ico;
}

bool write(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

bool save(const QImage &image, const QString &path)
{
    return image.save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: icon_generator OUTPUT_DIR THEME_ICON_NAME [SIDE...]\n", stderr);
        return EXIT_FAILURE;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QString themeIconName = QString::fromLocal8Bit(argv[2]);

    const QImage icon = render(QSize(GridWidth, GridHeight));
    bool written = output.mkpath(QStringLiteral(".")) &&
                   save(icon, output.filePath(QStringLiteral("tavoline.png"))) &&
                   write(output.filePath(QStringLiteral("tavoline.ico")), icoFile(icon));
    for (int i = 3; written && i < argc; ++i) {
        bool isNumber = false;
        const int side = QByteArray(argv[i]).toInt(&isNumber);
        if (!isNumber || side < 1) {
            std::fprintf(stderr, "icon_generator: %s is not an icon size\n", argv[i]);
            return EXIT_FAILURE;
        }
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(side);
        const PixelChart chart = pixelChart(side);
        written = output.mkpath(folder) &&
                  save(chart.bars.isEmpty() ? render(QSize(side, side)) : renderOnPixels(side, chart),
                       output.filePath(folder + QStringLiteral("/%1.png").arg(themeIconName)));
    }
    const QString scalable = QStringLiteral("hicolor/scalable/apps");
    written = written && output.mkpath(scalable) &&
              write(output.filePath(scalable + QStringLiteral("/%1.svg").arg(themeIconName)), svgFile());
    if (!written) {
        std::fprintf(stderr, "icon_generator: cannot write the icons into %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
