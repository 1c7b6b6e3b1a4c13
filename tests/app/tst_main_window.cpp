// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"
#include "window_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

// The controls as the form description gives them, in its order. An empty kind: the panels only
// group, and panelsOnlyGroup checks their look and focus, not their class.
struct Control {
    const char *name;
    const char *kind;
    const char *parent;
    QRect geometry; // of width and height 0 where the control sizes itself to its caption
    QString text;
    int fontPixels;
};

const Control Controls[] = {
    {"Label1", "QLabel", "Form1", QRect(10, 520, 304, 48), "", 13},
    {"CheckBox1", "QCheckBox", "Form1", QRect(10, 488, 112, 30), "Schrittanzeige", 13},
    {"Panel1", "", "Form1", QRect(10, 384, 376, 96), "", 15},
    {"Button1", "QPushButton", "Panel1", QRect(8, 48, 176, 34), "Start / Neu", 15},
    {"ComboBox1", "QComboBox", "Panel1", QRect(8, 8, 360, 25), "Minsort", 15},
    {"Button2", "QPushButton", "Panel1", QRect(192, 48, 176, 34), "Einzelschritt", 15},
    {"Panel2", "", "Form1", QRect(392, 384, 192, 96), "", 15},
    {"TrackBar1", "QSlider", "Panel2", QRect(32, 48, 152, 42), "", 15},
    {"Button3", "QPushButton", "Panel2", QRect(8, 8, 176, 34), "automatisch", 15},
    {"Label2", "QLabel", "Panel2", QRect(8, 48, 48, 21), "Max ", 12},
    {"CheckBox2", "QCheckBox", "Form1", QRect(424, 488, 0, 0), "Feldgröße", 12},
    {"SpinEdit1", "BoundedSpinBox", "Form1", QRect(536, 488, 59, 25), "100", 15},
};

// Where the control must stand: a self-sized one at its place with the size its caption needs.
QRect expectedGeometry(const QRect &geometry, const QWidget &control)
{
    return geometry.isEmpty() ? QRect(geometry.topLeft(), control.sizeHint()) : geometry;
}

} // namespace

using namespace test;

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowSettings();
    void controls_data();
    void controls();
    void tabOrderFollowsTheTable();
    void panelsOnlyGroup();
    void comboBoxHoldsTheSevenModes();
    void modeItemsAreCheckedAgainstTheTable_data();
    void modeItemsAreCheckedAgainstTheTable();
    void everyModeWithASortIsRunWithOrca();
    void typedTextIsNotAddedAsItem();
    void trackBarFollowsKeysAndPointer();
    void trayIconNeverShows();
    void resizingMovesNothing_data();
    void resizingMovesNothing();
    void noHandlerRanWhileBuilt();

private:
    std::unique_ptr<TForm1> window;
};

void TestMainWindow::init()
{
    window = std::make_unique<TForm1>();
}

void TestMainWindow::cleanup()
{
    window.reset();
}

void TestMainWindow::windowSettings()
{
    QCOMPARE(Form1, window.get());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tavoline visualisiert im Vergleich "));
    QCOMPARE(window->size(), QSize(731, 581));
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->font().pixelSize(), 15);
    const QPoint offCentre = window->geometry().center() - window->screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the window is centred on the desktop");
}

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels");
    for (const Control &control : Controls)
        QTest::newRow(control.name) << control.name << control.kind << control.parent << control.geometry
                                    << control.text << control.fontPixels;
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, fontPixels);

    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    if (!kind.isEmpty())
        QCOMPARE(control->metaObject()->className(), kind.toLatin1());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), expectedGeometry(geometry, *control));
    QVariant shown = control->property("text");
    if (!shown.isValid())
        shown = control->property("currentText");
    QCOMPARE(shown.toString(), text);
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control->font().pixelSize(), fontPixels);
    QVERIFY(control->y() + control->parentWidget()->mapTo(window.get(), QPoint()).y() >= 384);
}

// Tab, pressed through the window, visits the controls in the table's order; the panels, which
// only group, never take the focus.
void TestMainWindow::tabOrderFollowsTheTable()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(window->CheckBox2, Qt::LeftButton); // shows the size control
    window->CheckBox1->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"CheckBox1", "Button1", "ComboBox1", "Button2", "Button3", "TrackBar1",
                                   "CheckBox2", "SpinEdit1", "CheckBox1"}));
}

// Each panel shows a raised outer and a lowered inner bevel, one pixel each, and a click on it
// leaves the focus where it was.
void TestMainWindow::panelsOnlyGroup()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    for (QWidget *panel : {static_cast<QWidget *>(window->Panel1), static_cast<QWidget *>(window->Panel2)}) {
        const QImage shown = panel->grab().toImage();
        const int right = shown.width() - 1;
        const int bottom = shown.height() - 1;
        const int ground = qGray(shown.pixel(4, bottom / 2)); // left of every control
        const auto gray = [&shown](int x, int y) { return qGray(shown.pixel(x, y)); };
        for (const QPoint middle : {QPoint(right / 2, 0), QPoint(0, bottom / 2)}) { // top and left edges
            const QPoint inner = middle + QPoint(middle.x() ? 0 : 1, middle.y() ? 0 : 1);
            QVERIFY2(gray(middle.x(), middle.y()) > ground, "the outer bevel is not lit from the top left");
            QVERIFY2(gray(inner.x(), inner.y()) < ground, "the inner bevel is not shaded at the top left");
        }
        for (const QPoint middle : {QPoint(right / 2, bottom), QPoint(right, bottom / 2)}) { // bottom, right
            const QPoint inner = middle - QPoint(middle.x() == right ? 1 : 0, middle.y() == bottom ? 1 : 0);
            QVERIFY2(gray(middle.x(), middle.y()) < ground,
                     "the outer bevel is not shaded at the bottom right");
            QVERIFY2(gray(inner.x(), inner.y()) > ground, "the inner bevel is not lit at the bottom right");
        }

        window->Button3->setFocus();
        const QPoint empty(4, panel->height() - 6);
        QCOMPARE(panel->childAt(empty), nullptr);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          panel->mapTo(window.get(), empty));
        QCOMPARE(QApplication::focusWidget(), window->Button3);
    }
}

// The arrow keys walk through the seven items in their order and stop at the last; the list shows
// rows 17 pixels high.
void TestMainWindow::comboBoxHoldsTheSevenModes()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QComboBox *combo = window->ComboBox1;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      combo->lineEdit()->mapTo(window.get(), QPoint(5, 5)));
    QStringList shown{combo->lineEdit()->text()};
    for (int press = 0; press < 7; ++press) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Down);
        shown << combo->lineEdit()->text();
    }
    QStringList items;
    for (const ModeRow &row : modeTable())
        if (row.item >= 0)
            items << row.text;
    QCOMPARE(items.size(), 7);
    QCOMPARE(shown, items << items.last()); // the last key finds no item below the last

    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    for (int row = 0; row < combo->count(); ++row)
        QCOMPARE(combo->view()->visualRect(combo->model()->index(row, 0)).height(), 17);
    combo->hidePopup();
}

void TestMainWindow::modeItemsAreCheckedAgainstTheTable_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("mismatch");

    QTest::newRow("as the window has them") << ""
                                            << "";
    QTest::newRow("an item without its row")
        << "add"
        << "ComboBox1's item 7 is \"Vergleich: Minsort und Insertionsort\", the mode table's row 7 is "
           "\"(none)\": each item needs its row in app/modes.cpp, in the same order";
    QTest::newRow("a row without its item")
        << "remove"
        << "ComboBox1's item 6 is \"(none)\", the mode table's row 6 is \"Vergleich: Bubblesort und "
           "Quicksort\": each item needs its row in app/modes.cpp, in the same order";
    QTest::newRow("two items swapped")
        << "swap"
        << "ComboBox1's item 0 is \"Bubblesort\", the mode table's row 0 is \"Minsort\": each item needs its "
           "row in app/modes.cpp, in the same order";
}

// The window checks its combo box with this when it is made, and ends the program with the message.
void TestMainWindow::modeItemsAreCheckedAgainstTheTable()
{
    QFETCH(QString, change);
    QFETCH(QString, mismatch);

    QComboBox combo;
    for (int item = 0; item < window->ComboBox1->count(); ++item)
        combo.addItem(window->ComboBox1->itemText(item));
    if (change == QLatin1String("add"))
        combo.addItem(QStringLiteral("Vergleich: Minsort und Insertionsort"));
    else if (change == QLatin1String("remove"))
        combo.removeItem(combo.count() - 1);
    else if (change == QLatin1String("swap"))
        combo.insertItem(0, combo.itemText(1));
    if (change == QLatin1String("swap"))
        combo.removeItem(2);

    QCOMPARE(modeItemsMismatch(&combo), mismatch);
}

// The modes that tests/CMakeLists.txt runs to their end with Orca, orca_finishes_N: a new mode
// without its run would go unheard.
void TestMainWindow::everyModeWithASortIsRunWithOrca()
{
    QStringList showingASort;
    for (std::size_t row = 0; row < modeLayouts().size(); ++row)
        if (!modeLayouts()[row].placements.empty())
            showingASort << QString::number(row + 1);
    QCOMPARE(QStringLiteral(TAVOLINE_ORCA_MODES).split(QLatin1Char(',')), showingASort);
}

void TestMainWindow::typedTextIsNotAddedAsItem()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QComboBox *combo = window->ComboBox1;
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("Heapsort"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("Heapsort"));
    QCOMPARE(combo->count(), 7);
}

// The track bar through the window: its slider starts at the right end, 300, and keys move it
// within 10..300; it shows a tick mark every 10 units and the hand pointer.
void TestMainWindow::trackBarFollowsKeysAndPointer()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSlider *track = window->TrackBar1;
    track->setFocus();
    QSignalSpy moves(track, &QSlider::valueChanged);
    QTest::keyClick(window->windowHandle(), Qt::Key_End);
    QTest::keyClick(window->windowHandle(), Qt::Key_Right);
    QCOMPARE(moves.count(), 0); // already at the right end
    QTest::keyClick(window->windowHandle(), Qt::Key_Home);
    QTest::keyClick(window->windowHandle(), Qt::Key_Left);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(window->Timer1->interval(), 10);
    QTest::keyClick(window->windowHandle(), Qt::Key_End);
    QCOMPARE(window->Timer1->interval(), 300);

    // The tick marks below the groove: a row of short marks darker than the ground, 30 of them from 10
    // to 300.
    const QImage shown = track->grab().toImage();
    int mostMarks = 0;
    for (int y = shown.height() / 2; y < shown.height(); ++y) {
        const int ground = qGray(shown.pixel(0, y));
        int marks = 0;
        bool inMark = false;
        for (int x = 0; x < shown.width(); ++x) {
            const bool dark = qGray(shown.pixel(x, y)) < ground - 30;
            marks += dark && !inMark;
            inMark = dark;
        }
        mostMarks = std::max(mostMarks, marks);
    }
    QCOMPARE(mostMarks, 30);

    // The pointer enters the window over another control first, as it does when it comes from outside.
    QTest::mouseMove(window->windowHandle(), window->Button3->mapTo(window.get(), QPoint(5, 5)));
    QTest::mouseMove(window->windowHandle(), track->mapTo(window.get(), track->rect().center()));
    QTRY_COMPARE(window->windowHandle()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(window->windowHandle(), window->Button3->mapTo(window.get(), QPoint(5, 5)));
    QTRY_COMPARE(window->windowHandle()->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindow::trayIconNeverShows()
{
    QVERIFY(!window->TrayIcon1->icon().isNull());
    const QList<QObject *> order = window->children();
    QVERIFY(order.indexOf(window->Timer1) < order.indexOf(window->TrayIcon1));
    QVERIFY(order.indexOf(window->TrayIcon1) < order.indexOf(window->Timer2));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(!window->Timer2->isActive()); // the first run has started
    for (int item : {1, 2, 4, 5, 6, 3, 0}) {
        window->ComboBox1->setCurrentIndex(item);
        QTest::mouseClick(window->Button3, Qt::LeftButton);
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
        QVERIFY(!window->TrayIcon1->isVisible());
    }
}

void TestMainWindow::resizingMovesNothing_data()
{
    QTest::addColumn<QSize>("size"); // empty: maximised
    QTest::newRow("larger") << QSize(1000, 800);
    QTest::newRow("smaller") << QSize(300, 200);
    QTest::newRow("maximised") << QSize();
}

// Every control keeps the place and size the table gives, and the panels of "Vergleich: Bubblesort
// und Quicksort" theirs, whatever size the window takes; a layout would move and stretch them.
void TestMainWindow::resizingMovesNothing()
{
    QFETCH(QSize, size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->ComboBox1->setCurrentIndex(6);
    if (size.isEmpty()) {
        window->showMaximized();
        QTRY_VERIFY(window->isMaximized() && window->width() > 731);
    } else {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
    }
    for (const Control &control : Controls) {
        const auto *widget = window->findChild<QWidget *>(control.name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), expectedGeometry(control.geometry, *widget));
    }
    // Item 6 selects mode 7; the start-up run, whether it came first or not, leaves no trace.
    const PerVisualiser<QRect> panels = panelsAfter({7});
    for (const Visualiser sort : AllVisualisers)
        QCOMPARE(visualiserOf(sort)->Panel->geometry(), panels[indexOf(sort)]);
}

// The form's own settings (item 0 selected, the track bar at 300, ...) must not reach a handler: the
// panels would be parked and filled, the timer's interval would be 300.
void TestMainWindow::noHandlerRanWhileBuilt()
{
    QCOMPARE(Mode, 1);
    QCOMPARE(window->Timer1->interval(), 1000);
    QVERIFY(window->SpinEdit1->isHidden());
    QCOMPARE(window->Label1->text(), QString());
    for (const Visualiser sort : AllVisualisers) {
        const TSortieralgorithmus *sorter = visualiserOf(sort);
        QCOMPARE(sorter->Panel->parentWidget(), window.get());
        QCOMPARE(sorter->Panel->geometry(), FullPanel);
        QCOMPARE(sorter->Values[1], 0);
        QVERIFY(sorter->Panel->picture().isNull()); // nothing drawn
        QCOMPARE(sorter->Panel->grab().toImage().pixelColor(7, 359), QColor(Qt::white));
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
