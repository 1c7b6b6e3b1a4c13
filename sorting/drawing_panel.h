#pragma once

#include "sorting/canvas.h"

#include <QImage>
#include <QWidget>

// A white panel that keeps what was drawn on it, so that covering or moving it loses nothing.
class DrawingPanel : public QWidget {
    Q_OBJECT

public:
    explicit DrawingPanel(QWidget *parent = nullptr);

    Canvas &canvas() { return m_canvas; }
    // What the panel shows, at its current size.
    const QImage &picture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class Canvas;
    QImage &pictureToDrawOn();
    void damaged(const QRect &area);

    QImage m_picture;
    Canvas m_canvas{*this};
    bool m_blank = true;
};
