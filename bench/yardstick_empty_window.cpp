// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Yardstick for memory and start-up: an empty window of the program's size. Each argument adds
// one of the things the program's window has, so that their share of its memory shows:
//   fonts   Arial at the program's three pixel sizes, with a text in each
//   combo   an editable combo box with the program's seven items
//   panels  three kept 710 x 360 pictures, painted, as the program's three panels have
#include "bench/kept_image_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <cstring>

namespace {

void addFonts(QWidget &window)
{
    int top = 400;
    for (const int pixelHeight : {15, 13, 12}) {
        QFont font(QStringLiteral("Arial"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(pixelHeight);
        auto *label = new QLabel(QStringLiteral("Schrittanzeige Feldgröße automatisch"), &window);
        label->setFont(font);
        label->move(10, top);
        top += 30;
    }
}

void addCombo(QWidget &window)
{
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setGeometry(18, 500, 360, 25);
    combo->addItems({QStringLiteral("Minsort"), QStringLiteral("Bubblesort"), QStringLiteral("Quicksort"),
                     QStringLiteral("---------------------------------------"),
                     QStringLiteral("Vergleich: Minsort und Bubblesort"),
                     QStringLiteral("Vergleich: Minsort und Quicksort"),
                     QStringLiteral("Vergleich: Bubblesort und Quicksort")});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("yardstick"));
    window.resize(731, 581);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "fonts") == 0) {
            addFonts(window);
        } else if (std::strcmp(argv[i], "combo") == 0) {
            addCombo(window);
        } else if (std::strcmp(argv[i], "panels") == 0) {
            for (int panel = 0; panel < 3; ++panel)
                new bench::KeptImagePanel(&window);
        } else {
            std::fprintf(stderr, "yardstick_empty_window: unknown part %s (fonts, combo, panels)\n", argv[i]);
            return 2;
        }
    }
    window.show();
    return application.exec();
}
