// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/canvas.h"

#include <QPainter>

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

void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_position;
    const QPoint to(x, y);
    {
        QPainter painter(&m_picture());
        painter.setPen(solidPen(m_penColor, m_penWidth));
        painter.drawLine(from, to);
    }
    m_position = to;
    record(DrawCall::Kind::Line, from, to);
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
