// Draws the application icon, a bar chart in the sorting panel's colours, and writes every form of it
// that the build embeds or installs. Usage: icon_generator OUTPUT_DIR THEME_ICON_NAME [SIDE...]
//   OUTPUT_DIR/tavoline.png                         74 x 76, embedded into the program
//   OUTPUT_DIR/tavoline.ico                         the same picture for the Windows resource script
//   OUTPUT_DIR/hicolor/SxS/apps/THEME_ICON_NAME.png one square picture per SIDE, for the icon theme

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// The picture is laid out on this grid and stretched to other sizes.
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

void paintBarChart(QPainter &painter)
{
    painter.fillRect(QRectF(0, 0, GridWidth, GridHeight), LightGrey);
    for (int bar = 0; bar < int(std::size(BarHeights)); ++bar) {
        const QColor colour = bar == RedBar ? Qt::red : bar == BlueBar ? Qt::blue : Qt::black;
        painter.fillRect(
            QRectF(FirstBarLeft + BarPitch * bar, Baseline - BarHeights[bar], BarWidth, BarHeights[bar]),
            colour);
    }
    for (const int left : MarkerLefts)
        painter.fillRect(QRectF(left, Frame, MarkerWidth, GridHeight - 2 * Frame), Qt::green);
    painter.fillRect(QRectF(0, 0, GridWidth, Frame), DarkGrey);
    painter.fillRect(QRectF(0, GridHeight - Frame, GridWidth, Frame), DarkGrey);
    painter.fillRect(QRectF(0, 0, Frame, GridHeight), DarkGrey);
    painter.fillRect(QRectF(GridWidth - Frame, 0, Frame, GridHeight), DarkGrey);
}

// 24-bit colour without alpha, so that every form of the icon is fully opaque.
QImage render(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size.width()) / GridWidth, double(size.height()) / GridHeight);
    paintBarChart(painter);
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
    const quint32 pixelBytes = quint32((pixelRowBytes + maskRowBytes) * height);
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
        for (int x = 0; x < width; ++x)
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
        written = output.mkpath(folder) &&
                  save(render(QSize(side, side)),
                       output.filePath(folder + QStringLiteral("/%1.png").arg(themeIconName)));
    }
    if (!written) {
        std::fprintf(stderr, "icon_generator: cannot write the icons into %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
