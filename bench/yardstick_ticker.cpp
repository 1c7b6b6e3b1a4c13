// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Yardstick for the fastest speed: the least a 10-ms animation does. A precise 10-ms timer, named
// Timer1 like the program's, draws one bar per tick into the kept picture and repaints that bar
// alone, in a window of the program's size. It ticks from the start until it is ended.
#include "bench/kept_image_panel.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    bench::YardstickWindow window;
    bench::KeptImagePanel *panel = window.panel();
    const std::vector<int> lengths = bench::barLengths(100);
    QTimer timer;
    timer.setObjectName(QStringLiteral("Timer1"));
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    int tick = 0;
    QObject::connect(&timer, &QTimer::timeout, panel, [&] {
        const int i = tick % 100 + 1;
        // Every other round of the row draws it in white, so that each tick changes pixels.
        const QColor colour = tick / 100 % 2 == 0 ? Qt::black : Qt::white;
        const QRect bar(7 * i - 2, panel->height() - lengths[i - 1], 5, lengths[i - 1]);
        QPainter(&panel->picture()).fillRect(bar, colour);
        panel->update(bar);
        ++tick;
    });
    window.show();
    timer.start();
    return application.exec();
}
