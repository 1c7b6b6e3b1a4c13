// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include <memory>

// Checks the main window as construction leaves it: its own settings, the place, text and font of
// the listed controls, the tab order, the timers and the tray icon. Qt Test runs init() before and
// cleanup() after every test function and every data row, so a change made by one check does not
// reach the next. The checks reach widgets through the form's members or by object name, and also
// compare the globals Form1, Mode, Minsort, Bubblesort and Quicksort with the new form. Checks
// that need painting, keyboard focus or a window state show the window first and wait for it; the
// others judge it unshown.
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
    void typedTextIsNotAddedAsItem();
    void trackBarAndSpinEditSettings();
    void timersAndTrayIcon();
    void resizingMovesNothing();
    void noHandlerRanWhileBuilt();

private:
    // Has no Qt parent that would delete it, so cleanup() must; it is null between tests.
    std::unique_ptr<TForm1> window;
};

void TestMainWindow::init()
{
    // cleanup() has already emptied the pointer, so the old form is gone before the new one is
    // built. Two living forms would compete for the single global Form1.
    window = std::make_unique<TForm1>();
}

void TestMainWindow::cleanup()
{
    // Takes the child widgets and timers with it while the QApplication of main() is still alive,
    // which widgets need.
    window.reset();
}

void TestMainWindow::windowSettings()
{
    QCOMPARE(Form1, window.get());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tavoline visualisiert im Vergleich "));
    QCOMPARE(window->size(), QSize(731, 581));
    QVERIFY(window->isWindow());
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->font().pixelSize(), 15);
    // Integer centring can miss by one pixel per axis, hence the limit of 2 for both together.
    // With 1920 pixels available, a width of 731 leaves 594.5 on each side: a left edge of 594
    // puts the centre at 959, one of 595 at 960.
    const QPoint offCentre = window->geometry().center() - window->screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "the window is centred on the desktop");
    QVERIFY(!(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint));
    // A layout on a top-level widget would raise this minimum, so zero also means that nothing
    // restricts how small the window may become.
    QCOMPARE(window->minimumSize(), QSize(0, 0));
}

void TestMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    // Relative to the direct parent: Button1 at (8, 48) inside Panel1 at (10, 384) appears at (18,
    // 432) in the window.
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontPixels");

    const QString form1 = QStringLiteral("Form1");
    QTest::newRow("Label1") << "Label1"
                            << "QLabel" << form1 << QRect(10, 520, 304, 48) << "" << 13;
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "QCheckBox" << form1 << QRect(10, 488, 112, 30) << "Schrittanzeige" << 13;
    QTest::newRow("Panel1") << "Panel1"
                            << "QFrame" << form1 << QRect(10, 384, 376, 96) << "" << 15;
    QTest::newRow("Button1") << "Button1"
                             << "QPushButton"
                             << "Panel1" << QRect(8, 48, 176, 34) << "Start / Neu" << 15;
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "QComboBox"
                               << "Panel1" << QRect(8, 8, 360, 25) << "Minsort" << 15;
    QTest::newRow("Button2") << "Button2"
                             << "QPushButton"
                             << "Panel1" << QRect(192, 48, 176, 34) << "Einzelschritt" << 15;
    QTest::newRow("Panel2") << "Panel2"
                            << "QFrame" << form1 << QRect(392, 384, 192, 96) << "" << 15;
    QTest::newRow("TrackBar1") << "TrackBar1"
                               << "QSlider"
                               << "Panel2" << QRect(32, 48, 152, 42) << "" << 15;
    QTest::newRow("Button3") << "Button3"
                             << "QPushButton"
                             << "Panel2" << QRect(8, 8, 176, 34) << "automatisch" << 15;
    QTest::newRow("Label2") << "Label2"
                            << "QLabel"
                            << "Panel2" << QRect(8, 48, 48, 21) << "Max " << 12;
    // Sized to fit its caption: only its place is fixed.
    QTest::newRow("CheckBox2") << "CheckBox2"
                               << "QCheckBox" << form1 << QRect(424, 488, 0, 0) << "Feldgröße" << 12;
    QTest::newRow("SpinEdit1") << "SpinEdit1"
                               << "BoundedSpinBox" << form1 << QRect(536, 488, 59, 25) << "100" << 15;
}

void TestMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, fontPixels);

    // The search descends into the panels, so their children are found from the window too. An
    // unknown name gives null, which the next line must catch before the pointer is used.
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    // This is the exact class, not a base: SpinEdit1 reports BoundedSpinBox although it is also a
    // QSpinBox.
    QCOMPARE(control->metaObject()->className(), kind.toLatin1());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // A QRect without width or height is empty but keeps its corner. CheckBox2's (424, 488, 0, 0)
    // is therefore checked for its position, and its size against its own hint, which depends on
    // font and style.
    if (geometry.isEmpty()) {
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    // Labels, buttons, check boxes and the spin box have a "text" property, while the combo box
    // offers "currentText". Frames and sliders have neither, and the invalid variant then turns
    // into the empty string their rows expect.
    QVariant shown = control->property("text");
    if (!shown.isValid())
        shown = control->property("currentText");
    QCOMPARE(shown.toString(), text);
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control->font().pixelSize(), fontPixels);
    // Adds the parent's offset to get the top edge in window coordinates: 48 + 384 = 432 for
    // Button1. The limit keeps the controls below the sort panels, which cover rows 10 to 369.
    QVERIFY(control->y() + control->parentWidget()->mapTo(window.get(), QPoint()).y() >= 384);
}

void TestMainWindow::tabOrderFollowsTheTable()
{
    QStringList chain;
    QWidget *widget = window->CheckBox1;
    do {
        // The inner line edits of the combo and spin boxes carry no name of ours.
        if (widget->focusPolicy() & Qt::TabFocus && !widget->objectName().startsWith("qt_") &&
            !widget->objectName().isEmpty())
            chain << widget->objectName();
        // Advancing outside the filter also passes the skipped widgets. The focus chain is a ring,
        // so the walk comes back to CheckBox1 and ends.
        widget = widget->nextInFocusChain();
    } while (widget != window->CheckBox1);
    // Button1 precedes ComboBox1 although the combo box lies above it, so the order cannot be
    // derived from the positions.
    QCOMPARE(chain, QStringList({"CheckBox1", "Button1", "ComboBox1", "Button2", "Button3", "TrackBar1",
                                 "CheckBox2", "SpinEdit1"}));
}

// Each panel shows a raised outer and a lowered inner bevel, one pixel each, and takes no focus.
void TestMainWindow::panelsOnlyGroup()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (QFrame *panel : {window->Panel1, window->Panel2}) {
        const QImage shown = panel->grab().toImage();
        const int right = shown.width() - 1;
        const int bottom = shown.height() - 1;
        // Column 4 lies inside the two bevel pixels and before x = 8, where the controls of both
        // panels begin. Comparing with this sampled brightness keeps the check independent of the
        // palette's actual colours.
        const int ground = qGray(shown.pixel(4, bottom / 2)); // left of every control
        const auto gray = [&shown](int x, int y) { return qGray(shown.pixel(x, y)); };
        for (const QPoint middle : {QPoint(right / 2, 0), QPoint(0, bottom / 2)}) { // top and left edges
            // The zero coordinate tells which edge the point is on, and that one moves inwards:
            // (187, 0) becomes (187, 1), and (0, 47) becomes (1, 47).
            const QPoint inner = middle + QPoint(middle.x() ? 0 : 1, middle.y() ? 0 : 1);
            QVERIFY2(gray(middle.x(), middle.y()) > ground, "the outer bevel is not lit from the top left");
            QVERIFY2(gray(inner.x(), inner.y()) < ground, "the inner bevel is not shaded at the top left");
        }
        for (const QPoint middle : {QPoint(right / 2, bottom), QPoint(right, bottom / 2)}) { // bottom, right
            // The same step from the far edges: in a picture of 376 by 96, (187, 95) becomes (187,
            // 94) and (375, 47) becomes (374, 47).
            const QPoint inner = middle - QPoint(middle.x() == right ? 1 : 0, middle.y() == bottom ? 1 : 0);
            QVERIFY2(gray(middle.x(), middle.y()) < ground,
                     "the outer bevel is not shaded at the bottom right");
            QVERIFY2(gray(inner.x(), inner.y()) > ground, "the inner bevel is not lit at the bottom right");
        }
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(window->Label1->wordWrap());
    QVERIFY(!window->CheckBox1->isChecked());
    QVERIFY(!window->CheckBox2->isChecked());
}

void TestMainWindow::comboBoxHoldsTheSevenModes()
{
    QComboBox *combo = window->ComboBox1;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The order carries meaning, because the mode is the index plus one. The 39 hyphens occupy
    // index 3, so the comparisons are modes 5 to 7.
    QCOMPARE(items, QStringList({"Minsort", "Bubblesort", "Quicksort", QString(39, QLatin1Char('-')),
                                 "Vergleich: Minsort und Bubblesort", "Vergleich: Minsort und Quicksort",
                                 "Vergleich: Bubblesort und Quicksort"}));
    QVERIFY(combo->isEditable());
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), QStringLiteral("Minsort"));
    QCOMPARE(combo->view()->sizeHintForRow(0), 17);
}

void TestMainWindow::typedTextIsNotAddedAsItem()
{
    window->show();
    // A child gets keyboard focus only in an active window, so being exposed would not be enough
    // here.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QComboBox *combo = window->ComboBox1;
    combo->setFocus();
    // With the old text selected, typing replaces "Minsort" instead of adding to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("Heapsort"));
    // Return is the key at which an editable QComboBox would, by default, insert its text as a new
    // item; the count of 7 shows that it did not.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral("Heapsort"));
    QCOMPARE(combo->count(), 7);
}

void TestMainWindow::trackBarAndSpinEditSettings()
{
    QSlider *track = window->TrackBar1;
    QCOMPARE(track->orientation(), Qt::Horizontal);
    QCOMPARE(track->minimum(), 10);
    QCOMPARE(track->maximum(), 300);
    // Sliders and spin boxes start with a maximum of 99 and clamp values to it, so reaching 300
    // here and 100 below requires the range to be set before the value.
    QCOMPARE(track->value(), 300);
    QCOMPARE(track->tickInterval(), 10);
    QVERIFY(track->tickPosition() != QSlider::NoTicks);
    QCOMPARE(track->cursor().shape(), Qt::PointingHandCursor);

    QSpinBox *spin = window->SpinEdit1;
    QCOMPARE(spin->minimum(), 10);
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->singleStep(), 10);
    QCOMPARE(spin->value(), 100);
    // The window is not shown here, so isVisible() would be false for any child. isHidden() tells
    // that this one was hidden explicitly.
    QVERIFY(spin->isHidden());
}

void TestMainWindow::timersAndTrayIcon()
{
    // The track bar's 300 never reached the timer while the window was built.
    QVERIFY(!window->Timer1->isActive());
    QCOMPARE(window->Timer1->interval(), 1000);
    QVERIFY(window->Timer2->isActive());
    QCOMPARE(window->Timer2->interval(), 100);
    QVERIFY(!window->TrayIcon1->isVisible());
    QCOMPARE(window->TrayIcon1->toolTip(), QString());
    // Children are listed in the order they were added, which makes the order of creation
    // testable.
    const QList<QObject *> order = window->children();
    QVERIFY(order.indexOf(window->Timer1) < order.indexOf(window->TrayIcon1));
    QVERIFY(order.indexOf(window->TrayIcon1) < order.indexOf(window->Timer2));
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Tavoline"));
}

void TestMainWindow::resizingMovesNothing()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QMap<QWidget *, QRect> before;
    for (QWidget *child : window->findChildren<QWidget *>())
        before[child] = child->geometry();
    window->resize(1000, 800);
    // The window system may apply a new size later, so the comparison is repeated while events are
    // processed.
    QTRY_COMPARE(window->size(), QSize(1000, 800));
    window->showMaximized();
    // The maximized state can be reported before the new size arrives; waiting for both ensures
    // that the children have been through the second resize.
    QTRY_VERIFY(window->isMaximized() && window->size() != QSize(1000, 800));
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(it.key()->geometry(), it.value());
}

// The form's own settings (item 0 selected, the track bar at 300, ...) must not reach a handler: the
// panels would be parked and filled, the timer's interval would be 300.
void TestMainWindow::noHandlerRanWhileBuilt()
{
    QCOMPARE(Mode, 1);
    QCOMPARE(window->Timer1->interval(), 1000);
    QVERIFY(window->SpinEdit1->isHidden());
    QCOMPARE(window->Label1->text(), QString());
    // The three pointers have different types, and the list needs one common type, hence the casts
    // to the base class.
    for (TSortieralgorithmus *sorter : {static_cast<TSortieralgorithmus *>(Minsort.get()),
                                        static_cast<TSortieralgorithmus *>(Bubblesort.get()),
                                        static_cast<TSortieralgorithmus *>(Quicksort.get())}) {
        QCOMPARE(sorter->Panel->parentWidget(), window.get());
        QCOMPARE(sorter->Panel->geometry(), QRect(10, 10, 710, 360));
        QCOMPARE(sorter->Values[1], 0);
        QVERIFY(sorter->Panel->picture().isNull()); // nothing drawn
        QCOMPARE(sorter->Panel->grab().toImage().pixelColor(7, 359), QColor(Qt::white));
    }
}

int main(int argc, char *argv[])
{
    // Without a name Qt falls back to that of the executable, which timersAndTrayIcon() would not
    // accept.
    QApplication::setApplicationName(QStringLiteral("Tavoline"));
    QApplication application(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window.moc"
