// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

// One drawing operation as it reached a canvas; tests compare sequences of these with worked traces.
struct DrawCall {
    enum class Kind { Line, Rectangle };
    Kind kind = Kind::Line;
    QPoint from;
    QPoint to;
    QColor penColor;
    int penWidth = 1;
};

// The pen of a sorting panel: straight lines and white-filled rectangles drawn at once into a
// picture that the owner hands out, which it then hears about through the changed area.
class Canvas {
public:
    using Picture = std::function<QImage &()>;
    using Damaged = std::function<void(const QRect &)>;

    Canvas(Picture picture, Damaged damaged) : m_picture(std::move(picture)), m_damaged(std::move(damaged)) {}

    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &color) { m_penColor = color; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // Filled white, the panel's colour, and outlined with the pen, corners included.
    void rectangle(int x1, int y1, int x2, int y2);

    // Every later draw is also reported here; pass an empty function to stop.
    void setRecorder(std::function<void(const DrawCall &)> recorder) { m_recorder = std::move(recorder); }

private:
    void record(DrawCall::Kind kind, QPoint from, QPoint to);

    Picture m_picture;
    Damaged m_damaged;
    std::function<void(const DrawCall &)> m_recorder;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    QPoint m_position;
};
