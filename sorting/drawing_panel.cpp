// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/drawing_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// A blank panel shows a lowered bevel one pixel wide, which the first clearing paints over.
void paintBlank(QPainter &painter, QSize size, const QPalette &palette)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (size.isEmpty())
        return;
    const QRect edge(QPoint(0, 0), size - QSize(1, 1));
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

} // namespace

DrawingPanel::DrawingPanel(QWidget *parent)
    : QWidget(parent), m_canvas([this]() -> QImage & { return pictureToDrawOn(); },
                                [this](const QRect &area) { update(area); })
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Made at the first draw and then follows the panel's size, lazily, since a hidden widget gets no
// resize events: a new size keeps what was drawn at the top-left corner, and uncovered parts are white.
QImage &DrawingPanel::pictureToDrawOn()
{
    if (m_picture.size() != size()) {
        QImage resized(size(), QImage::Format_RGB32);
        QPainter painter(&resized);
        if (m_picture.isNull()) {
            paintBlank(painter, size(), palette());
        } else {
            painter.fillRect(resized.rect(), Qt::white);
            painter.drawImage(QPoint(0, 0), m_picture);
        }
        painter.end();
        m_picture = resized;
    }
    return m_picture;
}

// A panel never drawn on holds no picture and shows its blank look.
void DrawingPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        paintBlank(painter, size(), palette());
        return;
    }
    // Only the changed rectangles, not the one that bounds them: a step's bars may lie far apart.
    const QImage &shown = pictureToDrawOn();
    for (const QRect &area : event->region())
        painter.drawImage(area, shown, area);
}
