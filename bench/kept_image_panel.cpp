// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "bench/kept_image_panel.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include <random>

namespace bench {

KeptImagePanel::KeptImagePanel(QWidget *parent) : QWidget(parent)
{
    // Qt skips erasing the background before a paint, which works because the picture covers the
    // whole panel.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(10, 10, 710, 360);
    // The size comes from setGeometry above, so that call has to stay first; a later resize leaves
    // the picture as it is.
    m_picture = QImage(size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    m_picture.fill(Qt::white);
}

void KeptImagePanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

YardstickWindow::YardstickWindow() : m_panel(new KeptImagePanel(this))
{
    setWindowTitle(QStringLiteral("yardstick"));
    resize(731, 581);
}

std::vector<int> barLengths(int count)
{
    // The seed repeats the lengths only within one standard library, as the distribution's
    // algorithm is left to the implementation.
    std::mt19937 generator(1);
    std::uniform_int_distribution<int> length(10, 349);
    std::vector<int> lengths(static_cast<std::size_t>(count));
    std::generate(lengths.begin(), lengths.end(), [&] { return length(generator); });
    return lengths;
}

} // namespace bench
