// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "sorting/canvas.h"

#include <QImage>
#include <QVarLengthArray>
#include <QWidget>

// A white panel that keeps what was drawn on it, so that covering or moving it loses nothing.
class DrawingPanel : public QWidget {
    Q_OBJECT

public:
    explicit DrawingPanel(QWidget *parent = nullptr);

    Canvas &canvas() { return m_canvas; }
    // What has been drawn, at the panel's size when it was last drawn on; null until the first draw.
    const QImage &picture() const { return m_picture; }

    // While one lives, what is drawn asks for no repaint; at its end the panel asks once for all
    // that changed, neighbouring bars as one rectangle. Qt would merge a step's requests into one
    // repaint as well, but not their rectangles, and under X11 each costs a copy to the screen;
    // what that costs at the fastest speed is measured in docs/performance.md.
    class Batch {
    public:
        explicit Batch(DrawingPanel &panel) : m_panel(panel) { ++m_panel.m_batches; }
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        DrawingPanel &m_panel;
    };

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage &pictureToDrawOn();
    void damaged(const QRect &area);

    QImage m_picture;
    Canvas m_canvas;
    int m_batches = 0;
    // The changed areas of the batch under way, neighbours merged.
    QVarLengthArray<QRect, 8> m_pending;
};
