// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTest>
#include <QtEndian>

#include <set>

namespace {

const QString IconResource = QStringLiteral(":/icons/tavoline.png");
constexpr QSize IconSize(74, 76);

// Names the colours the motif is made of; "light grey" and "dark grey" are any neutral grey above
// or below the middle, so that the test keeps to what the picture shows rather than exact shades.
QString colourName(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r == g && g == b) {
        if (r == 0)
            return QStringLiteral("black");
        if (r >= 160 && r < 255)
            return QStringLiteral("light grey");
        if (r >= 32 && r <= 96)
            return QStringLiteral("dark grey");
    }
    if (pixel == qRgb(255, 0, 0))
        return QStringLiteral("red");
    if (pixel == qRgb(0, 0, 255))
        return QStringLiteral("blue");
    if (pixel == qRgb(0, 255, 0))
        return QStringLiteral("green");
    return QColor(pixel).name();
}

QImage embeddedIcon()
{
    return QImage(IconResource);
}

QString themeIcon(int side)
{
    return QStringLiteral(TAVOLINE_THEME_ICONS "/%1x%1/apps/" TAVOLINE_APP_ID ".png").arg(side);
}

// The colours top to bottom of a column, each run once ("light grey", "black" for a bar).
QStringList runsInColumn(const QImage &image, int x, int top, int bottom)
{
    QStringList runs;
    for (int y = top; y <= bottom; ++y) {
        const QString name = colourName(image.pixel(x, y));
        if (runs.isEmpty() || runs.last() != name)
            runs << name;
    }
    return runs;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void iconIsOpaqueTrueColour();
    void iconShowsTheBarChart_data();
    void iconShowsTheBarChart();
    void iconHoldsTheWholeMotif_data();
    void iconHoldsTheWholeMotif();
    void trayIconCarriesTheApplicationIcon();
    void windowsIconHoldsTheSamePicture();
};

// The file itself must say 24-bit RGB: a QImage would hide an alpha channel that is merely unused.
void TestResources::iconIsOpaqueTrueColour()
{
    QFile file(IconResource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), quint32(IconSize.width()));
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), quint32(IconSize.height()));
    QCOMPARE(int(png.at(24)), 8);   // bits per channel
    QCOMPARE(int(png.at(25)), 2);   // colour type: RGB, no alpha
    QVERIFY(!png.contains("tRNS")); // no transparent colour either
    const QImage icon = embeddedIcon();
    QCOMPARE(icon.size(), IconSize);
    QVERIFY(!icon.hasAlphaChannel());
}

void TestResources::iconShowsTheBarChart_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("colour");
    QTest::newRow("frame, top left") << QPoint(0, 0) << "dark grey";
    QTest::newRow("frame, right") << QPoint(73, 40) << "dark grey";
    QTest::newRow("frame, bottom") << QPoint(36, 75) << "dark grey";
    QTest::newRow("ground, top left") << QPoint(3, 3) << "light grey";
    QTest::newRow("ground, below the bars") << QPoint(6, 72) << "light grey";
    QTest::newRow("ground, above a short bar") << QPoint(36, 40) << "light grey";
    QTest::newRow("black bar, first") << QPoint(6, 60) << "black";
    QTest::newRow("black bar, tallest") << QPoint(60, 6) << "black";
    QTest::newRow("red bar") << QPoint(36, 60) << "red";
    QTest::newRow("blue bar") << QPoint(42, 20) << "blue";
    QTest::newRow("green line, top") << QPoint(21, 2) << "green";
    QTest::newRow("green line, bottom") << QPoint(58, 73) << "green";
}

void TestResources::iconShowsTheBarChart()
{
    QFETCH(QPoint, point);
    QFETCH(QString, colour);
    QCOMPARE(colourName(embeddedIcon().pixel(point)), colour);
}

void TestResources::iconHoldsTheWholeMotif_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("blackBarLengths"); // at least
    QTest::newRow("window, 74 x 76") << IconResource << 2 << 5;
    // The small theme sizes are drawn on whole pixels, with fewer bars: no colour may smear.
    QTest::newRow("theme, 16 x 16") << themeIcon(16) << 1 << 2;
    QTest::newRow("theme, 22 x 22") << themeIcon(22) << 1 << 4;
    QTest::newRow("theme, 24 x 24") << themeIcon(24) << 1 << 4;
    QTest::newRow("theme, 32 x 32") << themeIcon(32) << 1 << 5;
    QTest::newRow("theme, 48 x 48") << themeIcon(48) << 1 << 5;
}

// Reads the motif column by column, independently of where exactly each piece stands.
void TestResources::iconHoldsTheWholeMotif()
{
    QFETCH(QString, file);
    QFETCH(int, frame);
    QFETCH(int, blackBarLengths);
    const QImage icon(file);
    QVERIFY2(!icon.isNull(), qPrintable(file));
    const int last = icon.width() - 1;
    const int bottom = icon.height() - 1;
    for (int band = 0; band < frame; ++band) {
        for (int x = 0; x <= last; ++x)
            for (const int y : {band, bottom - band})
                QCOMPARE(colourName(icon.pixel(x, y)), QStringLiteral("dark grey"));
        for (int y = 0; y <= bottom; ++y)
            for (const int x : {band, last - band})
                QCOMPARE(colourName(icon.pixel(x, y)), QStringLiteral("dark grey"));
    }

    // Inside the frame every column is either a green line from top to bottom, plain ground, or
    // ground above a bar that stands on a common baseline.
    QStringList bars; // one entry per bar, left to right: its colour
    std::set<int> blackBarHeights;
    int greenLines = 0;
    int baseline = -1;
    QString previous;
    for (int x = frame; x <= last - frame; ++x) {
        const QStringList runs = runsInColumn(icon, x, frame, bottom - frame);
        QString column;
        if (runs == QStringList{QStringLiteral("green")}) {
            column = QStringLiteral("green");
        } else if (runs.size() == 3 && runs.first() == QStringLiteral("light grey") &&
                   runs.last() == QStringLiteral("light grey")) {
            column = runs.at(1);
            int top = frame;
            while (colourName(icon.pixel(x, top)) != column)
                ++top;
            int foot = top;
            while (colourName(icon.pixel(x, foot + 1)) == column)
                ++foot;
            if (baseline == -1)
                baseline = foot;
            QCOMPARE(foot, baseline);
            if (column == QStringLiteral("black"))
                blackBarHeights.insert(foot - top + 1);
        } else {
            QVERIFY2(runs == QStringList{QStringLiteral("light grey")}, qPrintable(runs.join(u',')));
            column = QStringLiteral("light grey");
        }
        if (column != previous) {
            if (column == QStringLiteral("green"))
                ++greenLines;
            else if (column != QStringLiteral("light grey"))
                bars << column;
        }
        previous = column;
    }
    QCOMPARE(greenLines, 2);
    QVERIFY2(int(blackBarHeights.size()) >= blackBarLengths, "black bars of different lengths");
    QCOMPARE(bars.count(QStringLiteral("red")), 1);
    QCOMPARE(bars.count(QStringLiteral("blue")), 1);
    QCOMPARE(bars.indexOf(QStringLiteral("blue")), bars.indexOf(QStringLiteral("red")) + 1);
    QCOMPARE(bars.count(QStringLiteral("black")), bars.size() - 2);
}

void TestResources::trayIconCarriesTheApplicationIcon()
{
    TForm1 window;
    const QIcon icon = window.TrayIcon1->icon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(IconSize).toImage().convertToFormat(QImage::Format_RGB32),
             embeddedIcon().convertToFormat(QImage::Format_RGB32));
    QVERIFY(!window.TrayIcon1->isVisible());
}

// The Windows resource script embeds this file; it must be the same single 24-bit picture.
void TestResources::windowsIconHoldsTheSamePicture()
{
    QFile file(QStringLiteral(TAVOLINE_ICO));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    QVERIFY(ico.size() > 22);
    const auto word = [&ico](int offset) { return qFromLittleEndian<quint16>(ico.constData() + offset); };
    QCOMPARE(word(2), quint16(1)); // an icon, not a cursor
    QCOMPARE(word(4), quint16(1)); // one picture
    QCOMPARE(quint8(ico.at(6)), quint8(IconSize.width()));
    QCOMPARE(quint8(ico.at(7)), quint8(IconSize.height()));
    QCOMPARE(word(12), quint16(24));
    const QImage decoded = QImage::fromData(ico, "ICO");
    QVERIFY(!decoded.isNull());
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
             embeddedIcon().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestResources)

#include "tst_resources.moc"
