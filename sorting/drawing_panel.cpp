#include "sorting/drawing_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// A blank panel shows a lowered bevel one pixel wide, which the first clearing paints over.
QImage blankPicture(QSize size, const QPalette &palette)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!size.isEmpty()) {
        QPainter painter(&picture);
        const QRect edge(QPoint(0, 0), size - QSize(1, 1));
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    return picture;
}

} // namespace

DrawingPanel::DrawingPanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Follows the panel's size lazily, since a hidden widget gets no resize events: a new size keeps
// what was drawn at the top-left corner, and uncovered parts are white.
QImage &DrawingPanel::pictureToDrawOn()
{
    if (m_picture.size() != size()) {
        if (m_blank) {
            m_picture = blankPicture(size(), palette());
        } else {
            QImage resized(size(), QImage::Format_RGB32);
            resized.fill(Qt::white);
            QPainter(&resized).drawImage(QPoint(0, 0), m_picture);
            m_picture = resized;
        }
    }
    return m_picture;
}

const QImage &DrawingPanel::picture()
{
    return pictureToDrawOn();
}

void DrawingPanel::damaged(const QRect &area)
{
    m_blank = false;
    update(area);
}

void DrawingPanel::paintEvent(QPaintEvent *event)
{
    const QImage &shown = pictureToDrawOn();
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, shown, area);
}
