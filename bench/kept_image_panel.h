// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

namespace bench {

// A white panel that keeps its picture and shows it as Qt's Scribble example does: paintEvent
// only copies the damaged part of the picture to the screen.
class KeptImagePanel : public QWidget {
    Q_OBJECT

public:
    explicit KeptImagePanel(QWidget *parent);

    QImage &picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

// A window of the program's size, 731 x 581, with one 710 x 360 panel where the program has its
// first: what the yardsticks draw in.
class YardstickWindow : public QWidget {
    Q_OBJECT

public:
    YardstickWindow();

    KeptImagePanel *panel() const { return m_panel; }

private:
    KeptImagePanel *m_panel;
};

// Bar lengths as the program's single modes fill them, 10..349, from a fixed seed.
std::vector<int> barLengths(int count);

} // namespace bench
