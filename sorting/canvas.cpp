// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Aliased and flat-capped, so that a line covers whole pixels only, ends where it is told to, and
// drawing it again in white takes away exactly what it drew.
QPen solidPen(const QColor &color, int width)
{
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

} // namespace

void Canvas::moveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

// Bars and range markers are vertical lines at least 2 px wide. Such a flat-capped aliased line
// covers exactly the columns x - width/2 .. x - width/2 + width - 1 and the rows from the upper end
// down to the row above the lower one: that rectangle, filled, is the same pixels and cheaper.
void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_position;
    const QPoint to(x, y);
    m_position = to;
    record(DrawCall::Kind::Line, from, to);
    QImage &picture = m_picture();
    QPainter painter(&picture);
    if (from.x() == to.x() && m_penWidth >= 2) {
        const QRect area(from.x() - m_penWidth / 2, std::min(from.y(), to.y()), m_penWidth,
                         std::abs(to.y() - from.y()));
        painter.fillRect(area, m_penColor);
        m_damaged(area & picture.rect());
        return;
    }
    painter.setPen(solidPen(m_penColor, m_penWidth));
    painter.drawLine(from, to);
    const int reach = m_penWidth / 2 + 1;
    m_damaged(QRect(from, to).normalized().adjusted(-reach, -reach, reach, reach));
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    const QRect area = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    {
        QPainter painter(&m_picture());
        painter.setPen(solidPen(m_penColor, m_penWidth));
        painter.setBrush(Qt::white);
        painter.drawRect(area);
    }
    record(DrawCall::Kind::Rectangle, QPoint(x1, y1), QPoint(x2, y2));
    const int reach = m_penWidth / 2 + 1;
    m_damaged(area.adjusted(-reach, -reach, reach, reach));
}

void Canvas::record(DrawCall::Kind kind, QPoint from, QPoint to)
{
    if (m_recorder)
        m_recorder(DrawCall{kind, from, to, m_penColor, m_penWidth});
}
