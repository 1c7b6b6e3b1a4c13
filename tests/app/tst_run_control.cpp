// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"
#include "test_support.h"
#include "window_invariants.h"
#include "window_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using namespace test;

namespace {

QString statistics(int bubblesort, int minsort, int quicksort)
{
    return QStringLiteral("Bubblesort: %1 Vergleichsschritte.\r\nMinsort: %2 Vergleichsschritte.\r\n"
                          "Quicksort: %3 Vergleichsschritte.")
        .arg(bubblesort)
        .arg(minsort)
        .arg(quicksort);
}

} // namespace

class TestRunControl : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunStartsByItself();
    void modesPlaceInitAndStep_data();
    void modesPlaceInitAndStep();
    void typedComboText_data();
    void typedComboText();
    void pickedItemRunsOnce_data();
    void pickedItemRunsOnce();
    void typedSizeIsHeldToItsRange_data();
    void typedSizeIsHeldToItsRange();
    void trackBarTakesPressesUnderItsCaption();
    void parkedPanelsKeepTopAndHeight_data();
    void parkedPanelsKeepTopAndHeight();
    void sizeTakesEffectAtNextStart();
    void statisticsText_data();
    void statisticsText();
    void statisticsShowThreeLines();
    void timerStates_data();
    void timerStates();
    void intervalIsOneSecondUntilTrackBarMoves();
    void trackBarMoveTimesTheNextTick();
    void automaticSteppingEnds_data();
    void automaticSteppingEnds();
    void finishedPartnerAllowsOneTickPerPress();
    void startWhileSteppingGoesOnWithTheNewRun();
    void finishedBubblesortStepsOnBesideQuicksort();
    void twoPressesWithinAnIntervalGiveNoTick();
    void queuedInputLeavesOneWholeRun_data();
    void queuedInputLeavesOneWholeRun();
    void screenShowsEveryStepAsDrawn_data();
    void screenShowsEveryStepAsDrawn();

private:
    void selectItem(int index);
    void setSize(int count);
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Input through the window, as the platform delivers it: the widget under the pointer or with
    // the focus gets it, whatever lies on top.
    QPoint inWindow(QWidget *widget, QPoint at) const { return widget->mapTo(window.get(), at); }
    void clickThroughWindow(QWidget *widget, QPoint at);
    void clickThroughWindow(QWidget *widget) { clickThroughWindow(widget, widget->rect().center()); }
    void typeThroughWindow(const QString &text);
    void keyThroughWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Counts the runs that start from now on, as the fills of each visualiser ("Minsort").
    QStringList takeFills();
    // Names of the visualisers in the order they fill ("Minsort fill") and draw ("Minsort draw").
    void recordPanels();
    QStringList takeLog();

    std::unique_ptr<TForm1> window;
    QElapsedTimer sinceCreated;
    QStringList log;
};

void TestRunControl::init()
{
    setTickSource({});
    sinceCreated.start();
    window = std::make_unique<TForm1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Only the test of the start-up timer waits for it; every other test starts the same first
    // run at once, by the timer's own handler, unless the wait for the window has let it run.
    if (qstrcmp(QTest::currentTestFunction(), "firstRunStartsByItself") == 0)
        return;
    if (window->Timer2->isActive())
        window->Timer2Timer();
}

void TestRunControl::cleanup()
{
    window.reset();
    log.clear();
}

void TestRunControl::selectItem(int index)
{
    QComboBox *combo = window->ComboBox1;
    while (combo->currentIndex() != index)
        QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

void TestRunControl::setSize(int count)
{
    if (!window->SpinEdit1->isVisible())
        click(window->CheckBox2);
    auto *edit = window->SpinEdit1->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(count));
    QCOMPARE(window->SpinEdit1->value(), count);
}

void TestRunControl::recordPanels()
{
    for (const Visualiser sort : AllVisualisers)
        visualiserOf(sort)->Panel->canvas().setRecorder([this, name = nameOf(sort)](const DrawCall &call) {
            const QString entry = name + (call.kind == DrawCall::Kind::Rectangle ? " fill" : " draw");
            if (log.isEmpty() || log.last() != entry)
                log << entry;
        });
}

void TestRunControl::clickThroughWindow(QWidget *widget, QPoint at)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(widget, at));
}

void TestRunControl::typeThroughWindow(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(window->windowHandle(), character.toLatin1());
}

void TestRunControl::keyThroughWindow(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

QStringList TestRunControl::takeFills()
{
    QStringList fills;
    for (const QString &entry : takeLog())
        if (entry.endsWith(" fill"))
            fills << entry.section(' ', 0, 0);
    return fills;
}

QStringList TestRunControl::takeLog()
{
    // A fill's own bars follow its clearing.
    QStringList entries;
    for (int i = 0; i < log.size(); ++i)
        if (!(log[i].endsWith(" draw") && i > 0 && log[i - 1] == QString(log[i]).replace(" draw", " fill")))
            entries << log[i];
    log.clear();
    return entries;
}

void TestRunControl::firstRunStartsByItself()
{
    QTRY_VERIFY(!window->Timer2->isActive());
    QVERIFY(sinceCreated.elapsed() >= 100);
    QCOMPARE(Mode, 1);
    QCOMPARE(ItemCount, 100);
    QCOMPARE(RandomRange, modeRow(1).randomRange);
    const PerVisualiser<QRect> panels = panelsAfter({1});
    for (const Visualiser sort : AllVisualisers)
        QCOMPARE(visualiserOf(sort)->Panel->geometry(), panels[indexOf(sort)]);
    QCOMPARE(barMismatch(*Minsort, 100, allBars(100, Black)), QString());
    QCOMPARE(Minsort->Place, 1);
    QVERIFY(!window->Timer1->isActive());
    QCOMPARE(window->Timer1->interval(), 1000);
    QCOMPARE(window->Label1->text(), QString());
    // What the window shows: the panel's bars at (10, 10).
    const QImage shown = window->grab().toImage();
    QCOMPARE(shown.pixelColor(10 + 7, 10 + 359), Minsort->Panel->picture().pixelColor(7, 359));
    QCOMPARE(shown.pixelColor(10 + 7, 10 + 359), Black);
}

void TestRunControl::modesPlaceInitAndStep_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("randomRange");
    QTest::addColumn<QList<QRect>>("panels"); // Minsort, Bubblesort, Quicksort; empty if parked
    QTest::addColumn<QStringList>("inits");
    QTest::addColumn<QStringList>("steps");

    const auto names = [](const std::vector<Visualiser> &sorts) {
        QStringList list;
        for (const Visualiser sort : sorts)
            list << nameOf(sort);
        return list;
    };
    for (const ModeRow &row : modeTable()) {
        if (row.item < 0)
            continue; // no item selected: typedComboText
        QList<QRect> panels;
        for (const Visualiser sort : AllVisualisers)
            panels << row.placeOf(sort).value_or(QRect());
        QTest::newRow(qPrintable(row.rowName()))
            << row.item << row.mode << (row.randomRange ? row.randomRange : -1) << panels << names(row.inits)
            << names(row.steps);
    }
}

void TestRunControl::modesPlaceInitAndStep()
{
    QFETCH(int, item);
    QFETCH(int, mode);
    QFETCH(int, randomRange);
    QFETCH(QList<QRect>, panels);
    QFETCH(QStringList, inits);
    QFETCH(QStringList, steps);

    selectItem(item);
    QCOMPARE(Mode, mode);
    recordPanels();
    RandomRange = -1;
    click(window->Button1);
    QCOMPARE(RandomRange, randomRange);
    QStringList filled;
    for (const QString &entry : takeLog())
        filled << entry.section(' ', 0, 0);
    QCOMPARE(filled, inits);

    for (const Visualiser sort : AllVisualisers) {
        const TSortieralgorithmus *sorter = visualiserOf(sort);
        const QRect &place = panels[indexOf(sort)];
        if (place.isNull()) {
            QCOMPARE(sorter->Panel->x(), ParkedLeft);
        } else {
            QCOMPARE(sorter->Panel->geometry(), place);
            QCOMPARE(sorter->Baseline, place.height());
            QCOMPARE(barMismatch(*sorter, 100, allBars(100, Black)), QString());
        }
    }

    click(window->Button2);
    QStringList stepped;
    for (const QString &entry : takeLog())
        stepped << entry.section(' ', 0, 0);
    QCOMPARE(stepped, steps);
    for (const Visualiser sort : AllVisualisers)
        QCOMPARE(visualiserOf(sort)->Comparisons, panels[indexOf(sort)].isNull() ? 0 : 1);
}

void TestRunControl::typedComboText_data()
{
    QTest::addColumn<QString>("typed"); // "\b" is Backspace
    QTest::addColumn<bool>("queued");   // all keys wait in the platform's queue before the first is handled
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("runs");

    // A prefix or a near miss is free text: no item is selected, so no panel shows.
    QTest::newRow("B") << "B" << false << "B" << 0 << QStringList{};
    QTest::newRow("Bu") << "Bu" << false << "Bu" << 0 << QStringList{};
    QTest::newRow("Q") << "Q" << false << "Q" << 0 << QStringList{};
    QTest::newRow("other case") << "bubblesort" << false << "bubblesort" << 0 << QStringList{};
    QTest::newRow("no item") << "Heapsort" << false << "Heapsort" << 0 << QStringList{};
    // An item's exact text selects it, with the one run its last key starts.
    QTest::newRow("Quicksort") << "Quicksort" << false << "Quicksort" << 3 << QStringList{"Quicksort"};
    QTest::newRow("comparison") << "Vergleich: Minsort und Bubblesort" << false
                                << "Vergleich: Minsort und Bubblesort" << 5
                                << QStringList{"Bubblesort", "Minsort"};
    // Keys typed faster than a run starts, as under X11: each text reaches an item's before its last
    // key, and that run's fill handles the rest inside the line edit's own key handling; a fill
    // overtaken by a newer run inside it draws that run's values again, all black.
    QTest::newRow("queued, item text, typed on")
        << "Minsort und mehr" << true << "Minsort und mehr" << 0 << QStringList{"Minsort"};
    QTest::newRow("queued, item text, corrected")
        << "Quicksortx\b" << true << "Quicksort" << 3 << QStringList{"Quicksort", "Quicksort"};
    QTest::newRow("queued, one item, then another")
        << "Minsort\b\b\b\b\b\b\bVergleich: Minsort und Quicksort" << true
        << "Vergleich: Minsort und Quicksort" << 6 << QStringList{"Quicksort", "Minsort", "Minsort"};
}

void TestRunControl::typedComboText()
{
    QFETCH(QString, typed);
    QFETCH(bool, queued);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    QFETCH(QStringList, runs);

    QComboBox *combo = window->ComboBox1;
    clickThroughWindow(combo->lineEdit());
    QCOMPARE(QApplication::focusWidget(), combo);
    keyThroughWindow(Qt::Key_A, Qt::ControlModifier);
    window->Timer1->start();
    recordPanels();
    QSignalSpy changes(combo, &QComboBox::editTextChanged);
    for (const QChar character : typed) {
        const bool erase = character == u'\b';
        const int key = erase ? int(Qt::Key_Backspace) : int(character.toUpper().unicode());
        const QString text = erase ? QString() : QString(character);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (queued)
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    window->windowHandle(), type, key, Qt::NoModifier, text);
            else
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                    window->windowHandle(), type, key, Qt::NoModifier, text);
        }
    }
    QTRY_COMPARE(combo->currentText(), shown);

    QCOMPARE(changes.count(), typed.size()); // one change event per key
    QCOMPARE(Mode, mode);
    QCOMPARE(takeFills(), runs);
    QVERIFY(!window->Timer1->isActive());
    QCOMPARE(combo->count(), 7);
    for (const Visualiser sort : AllVisualisers)
        QCOMPARE(visualiserOf(sort)->Panel->x() < 731, modeRow(mode).shows(sort));
}

void TestRunControl::pickedItemRunsOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("arrow key") << "Down" << 2 << QStringList{"Bubblesort"};
    QTest::newRow("two arrow keys") << "Down Down" << 3 << QStringList{"Bubblesort", "Quicksort"};
    QTest::newRow("mouse, in the list") << "list 5" << 6 << QStringList{"Quicksort", "Minsort"};
    QTest::newRow("mouse, the separator") << "list 3" << 4 << QStringList{};
}

void TestRunControl::pickedItemRunsOnce()
{
    QFETCH(QString, how);
    QFETCH(int, mode);
    QFETCH(QStringList, runs);

    QComboBox *combo = window->ComboBox1;
    clickThroughWindow(combo->lineEdit());
    recordPanels();
    QSignalSpy changes(combo, &QComboBox::editTextChanged);
    const QStringList actions = how.split(' ');
    if (actions.first() == "list") {
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const QRect item = list->visualRect(combo->model()->index(actions.last().toInt(), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QTRY_VERIFY(!list->isVisible());
    } else {
        for (int i = 0; i < actions.size(); ++i)
            keyThroughWindow(Qt::Key_Down);
    }
    QCOMPARE(Mode, mode);
    QCOMPARE(changes.count(), actions.first() == "list" ? 1 : actions.size());
    QCOMPARE(takeFills(), runs);
}

void TestRunControl::typedSizeIsHeldToItsRange_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("keys"); // pressed after typing and pasting
    QTest::addColumn<int>("expected");

    QTest::newRow("typed in range") << 100 << "55"
                                    << ""
                                    << "" << 55;
    QTest::newRow("typed 10") << 100 << "10"
                              << ""
                              << "" << 10;
    QTest::newRow("typed 5") << 100 << "5"
                             << ""
                             << "" << 10;
    QTest::newRow("typed 0") << 100 << "0"
                             << ""
                             << "" << 10;
    QTest::newRow("typed -5") << 100 << "-5"
                              << ""
                              << "" << 10;
    QTest::newRow("typed 100") << 40 << "100"
                               << ""
                               << "" << 100;
    QTest::newRow("typed 150") << 40 << "150"
                               << ""
                               << "" << 100;
    QTest::newRow("typed 500") << 40 << "500"
                               << ""
                               << "" << 100;
    QTest::newRow("typed 99999999999") << 40 << "99999999999"
                                       << ""
                                       << "" << 100;
    QTest::newRow("typed letters") << 40 << "abc"
                                   << ""
                                   << "" << 40;
    QTest::newRow("typed digit, then letters") << 40 << "7x"
                                               << ""
                                               << "" << 10;
    QTest::newRow("emptied") << 40 << ""
                             << ""
                             << "" << 40;
    QTest::newRow("pasted 1000") << 40 << ""
                                 << "1000"
                                 << "" << 100;
    QTest::newRow("pasted -3") << 40 << ""
                               << "-3"
                               << "" << 10;
    QTest::newRow("pasted with blanks") << 40 << ""
                                        << " 70 "
                                        << "" << 70;
    QTest::newRow("pasted letters") << 40 << ""
                                    << "zehn"
                                    << "" << 40;
    QTest::newRow("typed, then Up") << 40 << "95"
                                    << ""
                                    << "Up" << 100;
    QTest::newRow("typed, then Down") << 40 << "15"
                                      << ""
                                      << "Down" << 10;
    QTest::newRow("Up") << 40 << ""
                        << ""
                        << "Up" << 50;
    QTest::newRow("Down") << 40 << ""
                          << ""
                          << "Down" << 30;
    QTest::newRow("Up at the maximum") << 100 << ""
                                       << ""
                                       << "Up" << 100;
    QTest::newRow("Down at the minimum") << 10 << ""
                                         << ""
                                         << "Down" << 10;
    QTest::newRow("PageUp") << 20 << ""
                            << ""
                            << "PageUp" << 100;
    QTest::newRow("PageDown") << 90 << ""
                              << ""
                              << "PageDown" << 10;
    QTest::newRow("wheel up") << 95 << ""
                              << ""
                              << "WheelUp" << 100;
    QTest::newRow("wheel down") << 15 << ""
                                << ""
                                << "WheelDown" << 10;
}

void TestRunControl::typedSizeIsHeldToItsRange()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, keys);
    QFETCH(int, expected);

    QSpinBox *spin = window->SpinEdit1;
    clickThroughWindow(window->CheckBox2);
    QVERIFY(spin->isVisible());
    spin->setValue(before);
    clickThroughWindow(spin, QPoint(10, spin->height() / 2));
    keyThroughWindow(Qt::Key_A, Qt::ControlModifier);
    if (!typed.isEmpty())
        typeThroughWindow(typed);
    else if (pasted.isEmpty() && keys.isEmpty())
        keyThroughWindow(Qt::Key_Backspace);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        keyThroughWindow(Qt::Key_V, Qt::ControlModifier);
    }
    if (keys == "Up" || keys == "Down" || keys == "PageUp" || keys == "PageDown") {
        keyThroughWindow(keys == "Up"       ? Qt::Key_Up
                         : keys == "Down"   ? Qt::Key_Down
                         : keys == "PageUp" ? Qt::Key_PageUp
                                            : Qt::Key_PageDown);
    } else if (keys.startsWith("Wheel")) {
        const QPoint at = inWindow(spin, QPoint(10, spin->height() / 2));
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, keys == "WheelUp" ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
    }

    // What "Start / Neu" reads is in range even while the field still shows what was typed.
    QCOMPARE(spin->value(), expected);
    window->Button1->click();
    QCOMPARE(ItemCount, expected);
    // Once the field loses its focus it shows the value in use.
    clickThroughWindow(window->Button1);
    QCOMPARE(ItemCount, expected);
    QCOMPARE(spin->text(), QString::number(expected));
    QCOMPARE(barMismatch(*Minsort, expected, allBars(expected, Black)), QString());
}

void TestRunControl::trackBarTakesPressesUnderItsCaption()
{
    QSlider *track = window->TrackBar1;
    const QRect caption = window->Label2->geometry().intersected(track->geometry()).translated(-track->pos());
    QVERIFY(!caption.isEmpty());

    // Dragging the handle away from the left end, where it sits under the caption.
    track->setValue(10);
    QStyleOptionSlider option;
    option.initFrom(track);
    option.orientation = track->orientation();
    option.minimum = track->minimum();
    option.maximum = track->maximum();
    option.sliderPosition = option.sliderValue = track->value();
    option.tickPosition = track->tickPosition();
    option.tickInterval = track->tickInterval();
    const QRect handle =
        track->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, track);
    QVERIFY(caption.contains(handle.center()));
    QWindow *handleWindow = window->windowHandle();
    QTest::mousePress(handleWindow, Qt::LeftButton, Qt::NoModifier, inWindow(track, handle.center()));
    QTest::mouseMove(handleWindow, inWindow(track, handle.center() + QPoint(30, 0)));
    QTest::mouseRelease(handleWindow, Qt::LeftButton, Qt::NoModifier,
                        inWindow(track, handle.center() + QPoint(60, 0)));
    QVERIFY2(track->value() > 10, qPrintable(QString::number(track->value())));

    // A click on the groove under the caption, the handle far away at the right end.
    track->setValue(300);
    QSignalSpy moves(track, &QSlider::valueChanged);
    clickThroughWindow(track, QPoint(caption.center().x(), handle.center().y()));
    QVERIFY(moves.count() > 0);
    QVERIFY(track->value() < 300);

    // The caption still shows above the groove.
    const QImage shown = window->Panel2->grab(window->Label2->geometry()).toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100;
    QVERIFY2(dark > 20, "the caption is hidden");
}

void TestRunControl::parkedPanelsKeepTopAndHeight_data()
{
    QTest::addColumn<QList<int>>("items"); // selected in turn, each by arrow keys through those between

    QTest::newRow("a comparison, a single mode, the separator") << QList<int>{4, 2, 3};
    QTest::newRow("up to the last comparison and back") << QList<int>{6, 0};
    QTest::newRow("from comparison to comparison") << QList<int>{5, 4, 6};
}

// Every item passed on the way starts its run: the panels stand where the modes of all these runs
// left them, the parked ones with the Top and Height of their last mode.
void TestRunControl::parkedPanelsKeepTopAndHeight()
{
    QFETCH(QList<int>, items);

    std::vector<int> modes{1}; // the first run
    int item = 0;
    for (const int target : items) {
        selectItem(target);
        for (; item != target; item += item < target ? 1 : -1)
            modes.push_back(item + (item < target ? 1 : -1) + 1);
        const PerVisualiser<QRect> panels = panelsAfter(modes);
        for (const Visualiser sort : AllVisualisers)
            QCOMPARE(visualiserOf(sort)->Panel->geometry(), panels[indexOf(sort)]);
    }
}

void TestRunControl::sizeTakesEffectAtNextStart()
{
    setSize(30);
    click(window->CheckBox2); // hidden again; its value still counts
    QVERIFY(window->SpinEdit1->isHidden());
    QCOMPARE(ItemCount, 100);
    click(window->Button2);
    QCOMPARE(ItemCount, 100);
    click(window->Button1);
    QCOMPARE(ItemCount, 30);
    QCOMPARE(barMismatch(*Minsort, 30, allBars(30, Black)), QString());
    setSize(20);
    selectItem(1); // a change of mode starts a run too
    QCOMPARE(ItemCount, 20);
    QCOMPARE(Bubblesort->Limit, 20);
}

// Each row a sequence of actions and what Label1 shows after each: three counts for the statistics
// text, "" for the empty text, "-" for not looked at.
void TestRunControl::statisticsText_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("a press shows the counts before its step, Start / Neu alone changes nothing")
        << QStringList{"size 10", "start", "check", "step",    "step",
                       "step",    "start", "step",  "fastest", "automatic to the end",
                       "uncheck"}
        << QStringList{"-", "", "0 0 0", "-", "-", "0 2 0", "0 2 0", "0 0 0", "-", "0 45 0", ""};
    // The interval stays 1000 ms, so a check right after the first tick sees that tick alone.
    QTest::newRow("a tick shows its own step")
        << QStringList{"check", "step", "step", "step", "step", "one tick"}
        << QStringList{"-", "-", "-", "-", "0 3 0", "0 5 0"};
    QTest::newRow("free text steps nothing, the statistics are still written")
        << QStringList{"type xyz", "check", "clear", "step, drawing nothing"}
        << QStringList{"-", "-", "", "0 0 0"};
}

void TestRunControl::statisticsText()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, shown);

    for (int i = 0; i < actions.size(); ++i) {
        const QString &action = actions[i];
        if (action == "size 10") {
            setSize(10);
        } else if (action == "start") {
            click(window->Button1);
        } else if (action == "check" || action == "uncheck") {
            click(window->CheckBox1);
            QCOMPARE(window->CheckBox1->isChecked(), action == "check");
        } else if (action == "step") {
            click(window->Button2);
        } else if (action == "fastest") {
            QTest::keyClick(window->TrackBar1, Qt::Key_Home);
        } else if (action == "automatic to the end") {
            click(window->Button3);
            QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1->isActive(), 5000);
        } else if (action == "one tick") {
            QSignalSpy ticks(window->Timer1, &QTimer::timeout);
            click(window->Button3);
            QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, 3000);
            const QString text = window->Label1->text();
            click(window->Button3);
            QCOMPARE(text, window->Label1->text());
        } else if (action == "type xyz") {
            clickThroughWindow(window->ComboBox1->lineEdit());
            keyThroughWindow(Qt::Key_A, Qt::ControlModifier);
            typeThroughWindow("xyz");
            QCOMPARE(Mode, 0);
        } else if (action == "clear") {
            window->Label1->clear();
        } else if (action == "step, drawing nothing") {
            recordPanels();
            click(window->Button2);
            QCOMPARE(takeLog(), QStringList());
        } else {
            QFAIL(qPrintable("unknown action " + action));
        }
        const QStringList counts = shown[i].split(' ');
        if (shown[i] == "-")
            continue;
        QCOMPARE(window->Label1->text(),
                 shown[i].isEmpty() ? QString()
                                    : statistics(counts[0].toInt(), counts[1].toInt(), counts[2].toInt()));
    }
}

void TestRunControl::statisticsShowThreeLines()
{
    click(window->CheckBox1);
    QLabel *label = window->Label1;
    const QImage shown = label->grab().toImage();
    int bands = 0;
    bool inText = false;
    for (int y = 0; y < shown.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < shown.width() && !dark; ++x)
            dark = qGray(shown.pixel(x, y)) < 128;
        bands += dark && !inText;
        inText = dark;
    }
    QCOMPARE(bands, 3);
    // The carriage returns draw nothing of their own.
    const QString text = label->text();
    label->setText(QString(text).replace("\r\n", "\n"));
    QCOMPARE(label->grab().toImage(), shown);
}

void TestRunControl::timerStates_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("runningBefore");
    QTest::addColumn<bool>("runningAfter");

    QTest::newRow("automatisch, off") << "automatisch" << false << true;
    QTest::newRow("automatisch, on") << "automatisch" << true << false;
    QTest::newRow("Einzelschritt") << "Einzelschritt" << true << false;
    QTest::newRow("mode change") << "mode" << true << false;
    QTest::newRow("Start / Neu, on") << "Start" << true << true;
    QTest::newRow("Start / Neu, off") << "Start" << false << false;
    QTest::newRow("track bar, on") << "track" << true << true;
    QTest::newRow("track bar, off") << "track" << false << false;
}

void TestRunControl::timerStates()
{
    QFETCH(QString, event);
    QFETCH(bool, runningBefore);
    QFETCH(bool, runningAfter);

    window->Timer1->setInterval(100000); // no tick gets in the way
    if (runningBefore)
        window->Timer1->start();
    if (event == "automatisch")
        click(window->Button3);
    else if (event == "Einzelschritt")
        click(window->Button2);
    else if (event == "mode")
        selectItem(2);
    else if (event == "Start")
        click(window->Button1);
    else if (event == "track")
        QTest::keyClick(window->TrackBar1, Qt::Key_Left);
    QCOMPARE(window->Timer1->isActive(), runningAfter);
}

void TestRunControl::intervalIsOneSecondUntilTrackBarMoves()
{
    click(window->Button3);
    QCOMPARE(window->Timer1->interval(), 1000);
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    QTest::qWait(700);
    QCOMPARE(ticks.count(), 0);
    QTest::keyClick(window->TrackBar1, Qt::Key_Left);
    QCOMPARE(window->TrackBar1->value(), 299);
    QCOMPARE(window->Timer1->interval(), 299);
    QVERIFY(window->Timer1->isActive());
    QTest::keyClick(window->TrackBar1, Qt::Key_Home);
    QCOMPARE(window->Timer1->interval(), 10);
}

void TestRunControl::trackBarMoveTimesTheNextTick()
{
    QTest::keyClick(window->TrackBar1, Qt::Key_Home); // 10 ms
    click(window->Button3);
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 3);
    // From 10 ms to 300 ms while running: the next tick comes a full 300 ms after the move.
    QTest::keyClick(window->TrackBar1, Qt::Key_End);
    QElapsedTimer sinceMove;
    sinceMove.start();
    ticks.clear();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 3000);
    QVERIFY2(sinceMove.elapsed() >= 295, qPrintable(QString::number(sinceMove.elapsed())));
    QCOMPARE(window->Timer1->interval(), 300);
}

void TestRunControl::automaticSteppingEnds_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("stopsByItself");
    QTest::addColumn<QStringList>("finished");   // sorted when the timer stops
    QTest::addColumn<QList<int>>("comparisons"); // of those, for 10 values; -1: depends on the data
    QTest::newRow("Minsort") << 0 << true << QStringList{"Minsort"} << QList<int>{45};
    // A finished Bubblesort keeps ticking, each tick redrawing bar 1.
    QTest::newRow("Bubblesort") << 1 << false << QStringList{"Bubblesort"} << QList<int>{54};
    QTest::newRow("Quicksort") << 2 << true << QStringList{"Quicksort"} << QList<int>{-1};
    // Both finish on the same tick.
    QTest::newRow("Minsort und Bubblesort")
        << 4 << true << QStringList{"Minsort", "Bubblesort"} << QList<int>{45, 54};
    // The timer stops only once Quicksort is done.
    QTest::newRow("Bubblesort und Quicksort") << 6 << true << QStringList{"Quicksort"} << QList<int>{-1};
}

void TestRunControl::automaticSteppingEnds()
{
    QFETCH(int, item);
    QFETCH(bool, stopsByItself);
    QFETCH(QStringList, finished);
    QFETCH(QList<int>, comparisons);

    setSize(10);
    selectItem(item);
    click(window->Button1);
    QTest::keyClick(window->TrackBar1, Qt::Key_Home);
    click(window->Button3);
    if (stopsByItself) {
        QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1->isActive(), 5000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(Bubblesort->Finished(), 5000);
        QSignalSpy ticks(window->Timer1, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 5000);
        QVERIFY(window->Timer1->isActive());
        click(window->Button3);
    }
    for (int i = 0; i < finished.size(); ++i) {
        const std::optional<Visualiser> sort = visualiserNamed(finished[i]);
        QVERIFY2(sort, qPrintable(finished[i]));
        QVERIFY(test::finished(*sort));
        const TSortieralgorithmus *sorter = visualiserOf(*sort);
        QVERIFY(std::is_sorted(sorter->Values.begin() + 1, sorter->Values.begin() + 11));
        if (comparisons[i] >= 0)
            QCOMPARE(sorter->Comparisons, comparisons[i]);
    }
}

void TestRunControl::finishedPartnerAllowsOneTickPerPress()
{
    setSize(10);
    selectItem(5); // Minsort above, Quicksort below: Quicksort is done long before Minsort
    QTest::keyClick(window->TrackBar1, Qt::Key_Home);
    click(window->Button3);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1->isActive(), 5000);
    QVERIFY(!Minsort->Finished());
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    for (int press = 1; press <= 3; ++press) {
        const int minsortSteps = Minsort->Comparisons + Minsort->Place;
        const int quicksortCount = Quicksort->Comparisons;
        click(window->Button3);
        QTRY_VERIFY(!window->Timer1->isActive());
        QCOMPARE(ticks.count(), press);
        QCOMPARE(Minsort->Comparisons + Minsort->Place, minsortSteps + 1);
        QCOMPARE(Quicksort->Comparisons, quicksortCount + 1);
    }
    const int minsortSteps = Minsort->Comparisons + Minsort->Place;
    click(window->Button2); // single steps advance the partner as usual
    QCOMPARE(Minsort->Comparisons + Minsort->Place, minsortSteps + 1);
}

// The ticks after the press step the new run, the first of them one 10-ms interval after it, not a
// fresh second or never.
void TestRunControl::startWhileSteppingGoesOnWithTheNewRun()
{
    selectItem(1); // Bubblesort counts every step
    QTest::keyClick(window->TrackBar1, Qt::Key_Home);
    click(window->Button3);
    QTRY_VERIFY(Bubblesort->Comparisons >= 3);
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    QElapsedTimer sincePress;
    click(window->Button1);
    sincePress.start();
    ticks.clear();
    QCOMPARE(Bubblesort->Comparisons, 0);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 2000);
    QVERIFY2(sincePress.elapsed() < 500, qPrintable(QString::number(sincePress.elapsed())));
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(Bubblesort->Comparisons, ticks.count());
    QVERIFY(window->Timer1->isActive());
    click(window->Button3);
}

// From one start Quicksort's finished step comes no later than Bubblesort's end, so Bubblesort is
// first stepped to its end on its own; automatic stepping then goes on, Bubblesort redrawing bar 1
// at every tick, until Quicksort's finished step switches it off.
void TestRunControl::finishedBubblesortStepsOnBesideQuicksort()
{
    setSize(10);
    selectItem(6);
    while (!Bubblesort->Finished())
        Bubblesort->Step();
    QCOMPARE(Bubblesort->Comparisons, 54);
    QCOMPARE(Quicksort->Comparisons, 0);
    Recorder bubblesortDraws(*Bubblesort);
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    QTest::keyClick(window->TrackBar1, Qt::Key_Home);
    click(window->Button3);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1->isActive(), 5000);

    QVERIFY(Quicksort->Finished());
    QVERIFY(ticks.count() > 1);
    QCOMPARE(Quicksort->Comparisons, ticks.count()); // each tick made its step
    QCOMPARE(bubblesortDraws.takeBars(), QStringList(ticks.count(), QStringLiteral("1 red")));
    QCOMPARE(Bubblesort->Comparisons, 54);
    QVERIFY(std::is_sorted(Quicksort->Values.begin() + 1, Quicksort->Values.begin() + 11));
}

void TestRunControl::twoPressesWithinAnIntervalGiveNoTick()
{
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    click(window->Button3);
    click(window->Button3);
    QVERIFY(!window->Timer1->isActive()); // so no tick can come
    QCoreApplication::processEvents();
    QCOMPARE(ticks.count(), 0);
}

namespace {

// A visualiser as Init leaves it: no step made yet.
bool atItsStart(const TMinsort &sorter)
{
    return sorter.Comparisons == 0 && sorter.Place == 1 && sorter.Scan == 2 && sorter.MinIndex == 1;
}
bool atItsStart(const TBubblesort &sorter)
{
    return sorter.Comparisons == 0 && sorter.Scan == 1 && sorter.Limit == ItemCount;
}
bool atItsStart(const TQuicksort &sorter)
{
    return sorter.Comparisons == 0 && sorter.NeedRange && Queue && Queue->Count == 2 &&
           Queue->Items[1] == 1 && Queue->Items[2] == ItemCount;
}

void postKey(QWidget *target, Qt::Key key)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(" ")));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(" ")));
}

} // namespace

void TestRunControl::queuedInputLeavesOneWholeRun_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fresh");    // the shown visualisers have made no step
    QTest::addColumn<bool>("sameData"); // a comparison's two panels show the same values

    // Key repeat on "Start / Neu" and "Einzelschritt", and size changes, all waiting at once while
    // stepping automatically; a step follows.
    QTest::newRow("presses and sizes") << 0 << "presses" << 1 << false << false;
    // "Minsort", then a change to "Vergleich: Minsort und Bubblesort" handled inside the fill.
    QTest::newRow("mode change inside the fill") << 0 << "mode change" << 5 << true << true;
    // Thousands of queued presses and keys, as a stuck key leaves them: the last one, Down from
    // "Minsort", decides the mode.
    QTest::newRow("stuck keys") << 0 << "stuck keys" << 2 << true << false;
    // A stuck arrow key in the combo box, its keys waiting in the platform's queue as under X11:
    // each one starts a run whose fill handles the keys still waiting, one fill deep.
    QTest::newRow("platform keys") << 0 << "platform keys" << 1 << true << false;
    // A tick falls due while nothing handles events; it runs inside the fill, on the old run, and
    // the Init discards it.
    QTest::newRow("tick, Minsort") << 0 << "tick" << 1 << true << false;
    QTest::newRow("tick, Minsort und Bubblesort") << 4 << "tick" << 5 << true << true;
    QTest::newRow("tick, Minsort und Quicksort") << 5 << "tick" << 6 << true << true;
}

void TestRunControl::queuedInputLeavesOneWholeRun()
{
    QFETCH(int, item);
    QFETCH(QString, input);
    QFETCH(int, mode);
    QFETCH(bool, fresh);
    QFETCH(bool, sameData);

    selectItem(item);
    // The lowest stack address a draw was made from; it outlives the watch that notes it.
    std::uintptr_t deepest = 0;
    WindowWatch watch;
    if (input == "presses") {
        setSize(10);
        QTest::keyClick(window->TrackBar1, Qt::Key_Home);
        click(window->Button3);
        for (int burst = 0; burst < 30; ++burst) {
            postKey(window->Button1, Qt::Key_Space);
            postKey(window->Button2, Qt::Key_Space);
            window->SpinEdit1->setValue(burst % 2 ? 100 : 10);
            window->Button1->click();
        }
        QCoreApplication::processEvents(); // the queued presses
        click(window->Button2);
    } else if (input == "mode change") {
        setTickSource([] { return 4242u; });
        QTimer::singleShot(0, window.get(), [this] { window->ComboBox1->setCurrentIndex(4); });
        window->Button1->click();
        setTickSource({});
    } else if (input == "stuck keys") {
        for (int i = 0; i < 3000; ++i) {
            postKey(window->Button1, Qt::Key_Space);
            postKey(window->ComboBox1, i % 2 ? Qt::Key_Up : Qt::Key_Down);
        }
        postKey(window->ComboBox1, Qt::Key_Down);
        window->Button1->click();
        QCOMPARE(window->ComboBox1->currentText(), QStringLiteral("Bubblesort"));
    } else if (input == "platform keys") {
        clickThroughWindow(window->ComboBox1->lineEdit());
        char base = 0;
        const auto top = reinterpret_cast<std::uintptr_t>(&base);
        deepest = top;
        watch.alsoOnDraw = [&deepest](const TSortieralgorithmus &, const DrawCall &) {
            char here = 0;
            deepest = std::min(deepest, reinterpret_cast<std::uintptr_t>(&here));
        };
        const int keys = 4000; // Down then Up, as often: back at "Minsort"
        for (int i = 0; i < keys; ++i)
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    window->windowHandle(), type, i % 2 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QTRY_COMPARE(QWindowSystemInterface::windowSystemEventsQueued(), 0);
        QCoreApplication::processEvents();
        const std::uintptr_t stackUsed = top - deepest;
        qInfo("stack below the test for %d queued keys: %zu bytes", keys, std::size_t(stackUsed));
        QVERIFY(stackUsed > 0);
        QVERIFY2(stackUsed < std::uintptr_t{256} * 1024,
                 "the runs nested deeper than one fill inside another");
    } else if (input == "tick") {
        QTest::keyClick(window->TrackBar1, Qt::Key_Home);
        click(window->Button3);
        QTRY_VERIFY(Minsort->Comparisons > 0); // the runs are under way
        // The tick that falls due while nothing handles events waits as the timer's own event.
        // For the press the interval is longer than any fill can take, so that no second tick
        // falls due inside the fills; then it is the track bar's again.
        window->Timer1->setInterval(100000);
        QSignalSpy ticks(window->Timer1, &QTimer::timeout);
        QCoreApplication::postEvent(window->Timer1, new QTimerEvent(window->Timer1->timerId()));
        QCOMPARE(ticks.count(), 0);
        setTickSource([] { return 99u; });
        window->Button1->click();
        QCOMPARE(ticks.count(), 1);
        setTickSource({});
        QVERIFY(window->Timer1->isActive());
        window->Timer1->setInterval(window->TrackBar1->value());
    }

    QCOMPARE(Mode, mode);
    const QString broken = watch.brokenRule(true);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
    const std::vector<Visualiser> &shown = modeRow(mode).steps;
    QVERIFY(!shown.empty());
    if (fresh)
        for (const Visualiser sort : shown)
            QVERIFY(withVisualiser(sort, [](const auto &sorter) { return atItsStart(sorter); }));
    if (sameData)
        QCOMPARE(visualiserOf(shown.front())->Values, visualiserOf(shown.back())->Values);
}

void TestRunControl::screenShowsEveryStepAsDrawn_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("count");
    for (const int count : {10, 100})
        for (const ModeRow &row : modesWithPanels())
            QTest::addRow("%s, %d values", qPrintable(row.rowName()), count) << row.item << count;
}

// What reaches the window's backing store, copied there from each panel's picture after every step,
// is that picture exactly: every step while a sort is young, then every 37th to its end.
void TestRunControl::screenShowsEveryStepAsDrawn()
{
    QFETCH(int, item);
    QFETCH(int, count);
    setSize(count);
    selectItem(item);
    window->Button1->click();
    const auto mismatch = [&](int step) -> QString {
        QCoreApplication::processEvents();
        // The window's backing store, read in place: a copy of the whole window at every step maps
        // fresh memory each time under AddressSanitizer, and took most of the sanitizer run's time.
        const auto *store = dynamic_cast<const QImage *>(window->backingStore()->paintDevice());
        if (!store || store->depth() != 32)
            return QStringLiteral("the window's backing store is no image of 32-bit pixels");
        for (const Visualiser sort : AllVisualisers) {
            const TSortieralgorithmus *sorter = visualiserOf(sort);
            if (sorter->Panel->x() >= window->width())
                continue;
            const QRect place = sorter->Panel->geometry();
            const QImage &picture = sorter->Panel->picture();
            if (picture.format() != QImage::Format_RGB32 || picture.size() != place.size() ||
                !store->rect().contains(place))
                return QStringLiteral("the panel at y = %1 has no picture of its size").arg(place.y());
            for (int y = 0; y < place.height(); ++y) {
                const auto *shown =
                    reinterpret_cast<const QRgb *>(store->constScanLine(place.y() + y)) + place.x();
                const auto *drawn = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                for (int x = 0; x < place.width(); ++x)
                    if (((shown[x] ^ drawn[x]) & RGB_MASK) != 0)
                        return QStringLiteral("the panel at y = %1 differs at (%2, %3) after step %4")
                            .arg(place.y())
                            .arg(x)
                            .arg(y)
                            .arg(step);
            }
        }
        return {};
    };
    QCOMPARE(mismatch(0), QString());
    const int steps = count * (count + 1) / 2 + 1; // the longest sort, Bubblesort's, and a finished step
    for (int step = 1; step <= steps; ++step) {
        window->Button2->click();
        if (step <= 300 || step % 37 == 0 || step == steps)
            QCOMPARE(mismatch(step), QString());
    }
}

QTEST_MAIN(TestRunControl)
#include "tst_run_control.moc"
