// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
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
    // What has been drawn, at the panel's size when it was last drawn on; null until the first draw.
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage &pictureToDrawOn();

    QImage m_picture;
    Canvas m_canvas;
};
