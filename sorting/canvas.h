#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

class DrawingPanel;

// One drawing operation as it reached a canvas; tests compare sequences of these with worked traces.
struct DrawCall {
    enum class Kind { Line, Rectangle };
    Kind kind = Kind::Line;
    QPoint from;
    QPoint to;
    QColor penColor;
    int penWidth = 1;
};

// The pen of a sorting panel: straight lines and filled rectangles drawn into the panel's picture at once.
class Canvas {
public:
    explicit Canvas(DrawingPanel &panel) : m_panel(panel) {}

    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &color) { m_penColor = color; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int width) { m_penWidth = width; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // Filled with the fill colour and outlined with the pen, corners included.
    void rectangle(int x1, int y1, int x2, int y2);

    // Every later draw is also reported here; pass an empty function to stop.
    void setRecorder(std::function<void(const DrawCall &)> recorder) { m_recorder = std::move(recorder); }

private:
    void record(DrawCall::Kind kind, QPoint from, QPoint to);

    DrawingPanel &m_panel;
    std::function<void(const DrawCall &)> m_recorder;
    QColor m_penColor = Qt::black;
    QColor m_fillColor = Qt::white;
    int m_penWidth = 1;
    QPoint m_position;
};
