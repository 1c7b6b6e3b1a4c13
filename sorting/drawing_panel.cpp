// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/drawing_panel.h"

#include <QPaintEvent>
#include <QPainter>

#include <numeric>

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

// Merging two changed areas into the rectangle around them copies a few more pixels, which the
// picture holds all the same, in place of a second rectangle's own cost.
bool worthMerging(const QRect &a, const QRect &b)
{
    const QRect both = a | b;
    const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    return both.width() <= 32 || area(both) <= 2 * (area(a) + area(b));
}

} // namespace

DrawingPanel::Batch::~Batch()
{
    if (--m_panel.m_batches > 0 || m_panel.m_pending.isEmpty())
        return;
    if (m_panel.m_pending.size() == 1) {
        m_panel.update(m_panel.m_pending.front());
    } else {
        m_panel.update(std::accumulate(m_panel.m_pending.cbegin(), m_panel.m_pending.cend(), QRegion(),
                                       [](QRegion changed, const QRect &area) { return changed += area; }));
    }
    m_panel.m_pending.clear();
}

DrawingPanel::DrawingPanel(QWidget *parent)
    : QWidget(parent), m_canvas([this]() -> QImage & { return pictureToDrawOn(); },
                                [this](const QRect &area) { damaged(area); })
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

void DrawingPanel::damaged(const QRect &area)
{
    if (m_batches == 0) {
        update(area);
        return;
    }
    QRect merged = area;
    // Each merge may bring the new rectangle close to another one kept before.
    for (qsizetype i = 0; i < m_pending.size();) {
        if (worthMerging(m_pending[i], merged)) {
            merged |= m_pending[i];
            m_pending.remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
    m_pending.append(merged);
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
