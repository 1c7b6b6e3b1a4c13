// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility.h"
#include "app/main_window.h"
#include "app/narration.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// What assistive technology was told about the sorting panels, as "Minsort description" and
// "Quicksort state".
QStringList panelEvents;

// What a screen reader speaks wherever the focus is: each notification shown, with its time.
struct Spoken {
    QString text;
    qint64 atMs;
};
std::vector<Spoken> notifications;
QElapsedTimer sinceStart;

QString algorithmOf(const QObject *object)
{
    if (object == Minsort->Panel)
        return QStringLiteral("Minsort");
    if (object == Bubblesort->Panel)
        return QStringLiteral("Bubblesort");
    if (object == Quicksort->Panel)
        return QStringLiteral("Quicksort");
    return {};
}

// Events of anything but the notification, and state changes of "automatisch".
int otherEvents = 0;
int automaticStateEvents = 0;
QPointer<QObject> automaticButton;

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification) {
        notifications.push_back({source->text(QAccessible::Name), sinceStart.elapsed()});
        return;
    }
    ++otherEvents;
    if (event->type() == QAccessible::StateChanged && automaticButton && event->object() == automaticButton &&
        static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
        ++automaticStateEvents;
    if (!Minsort || !Bubblesort || !Quicksort)
        return;
    const QString algorithm = algorithmOf(event->object());
    if (algorithm.isEmpty())
        return;
    if (event->type() == QAccessible::DescriptionChanged)
        panelEvents << algorithm + QStringLiteral(" description");
    else if (event->type() == QAccessible::StateChanged)
        panelEvents << algorithm + QStringLiteral(" state");
}

QAccessibleInterface *interfaceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString description(const TSortieralgorithmus &sorter)
{
    return interfaceOf(sorter.Panel)->text(QAccessible::Description);
}

QStringList heardTexts()
{
    QStringList heard;
    for (const Spoken &spoken : notifications)
        heard << spoken.text;
    return heard;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelsAreNamedChartsBeforeTheFirstRun();
    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void stepsAreToldWithoutAnEventPerPanel_data();
    void stepsAreToldWithoutAnEventPerPanel();
    void barsAreTheChartsItems_data();
    void barsAreTheChartsItems();
    void barsGoWithTheirPanel();
    void panelsAreGroupsInAWindow();
    void separatorLineIsReadAsSuch();
    void listenerPace_data();
    void listenerPace();
    void automaticSteppingSpeaksMilestonesAndEveryFinish_data();
    void automaticSteppingSpeaksMilestonesAndEveryFinish();
    void milestonesKeepAListenersPace();
    void automaticButtonIsPressedWhileTheTimerSteps_data();
    void automaticButtonIsPressedWhileTheTimerSteps();
    void correctedSizeIsSpokenAtTheStart_data();
    void correctedSizeIsSpokenAtTheStart();
    void typedTextKeepsLayoutAndMenuLeftToRight();

private:
    TSortieralgorithmus &visualiser(const QString &algorithm) const;
    void startRun(int item, int count = 100);
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    std::unique_ptr<TForm1> window;
};

// Offscreen no screen reader switches accessibility on, so the test does, through the platform's
// switch that Qt's own accessibility tests use. Events then reach the handler instead of a bridge.
void TestAccessibility::initTestCase()
{
    QAccessible::installUpdateHandler(recordEvent);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    sinceStart.start();
}

void TestAccessibility::init()
{
    window = std::make_unique<TForm1>();
    window->show();
    automaticButton = window->Button3;
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestAccessibility::cleanup()
{
    window.reset();
    panelEvents.clear();
    notifications.clear();
}

TSortieralgorithmus &TestAccessibility::visualiser(const QString &algorithm) const
{
    if (algorithm == QLatin1String("Minsort"))
        return *Minsort;
    if (algorithm == QLatin1String("Bubblesort"))
        return *Bubblesort;
    return *Quicksort;
}

// A new run of the given item of ComboBox1, once the start-up run is under way.
void TestAccessibility::startRun(int item, int count)
{
    QTRY_VERIFY(!window->Timer2->isActive());
    window->SpinEdit1->setValue(count);
    panelEvents.clear();
    if (window->ComboBox1->currentIndex() != item)
        window->ComboBox1->setCurrentIndex(item);
    else
        click(window->Button1);
    QCOMPARE(ItemCount, count);
}

// Until the first run starts, the three blank panels lie on top of one another in view.
void TestAccessibility::panelsAreNamedChartsBeforeTheFirstRun()
{
    QVERIFY(window->Timer2->isActive());
    QAccessibleInterface *windowInterface = interfaceOf(window.get());
    QStringList charts;
    for (int i = 0; i < windowInterface->childCount(); ++i) {
        QAccessibleInterface *child = windowInterface->child(i);
        if (child->role() == QAccessible::Chart) {
            charts << child->text(QAccessible::Name);
            QVERIFY(!child->state().invisible);
            QCOMPARE(child->childCount(), 0);
            const Visualiser which = *visualiserWithPanel(static_cast<QWidget *>(child->object()));
            QCOMPARE(child->text(QAccessible::Description),
                     withVisualiser(which, [](const auto &sorter) { return chartSummary(sorter); }));
        }
    }
    QCOMPARE(charts, (QStringList{"Minsort", "Bubblesort", "Quicksort"}));
}

void TestAccessibility::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("description"); // null: whatever it is
    QTest::newRow("window") << "TForm1"
                            << "Tavoline visualisiert im Vergleich " << int(QAccessible::Window) << QString();
    // Its value is the interval: the name says so, and the description which end is fast.
    QTest::newRow("track bar") << "TrackBar1"
                               << "Millisekunden pro Schritt" << int(QAccessible::Slider)
                               << "Links schnell, 10 Millisekunden; rechts langsam, 300 Millisekunden";
    // Not its text, which is the value.
    QTest::newRow("combo box") << "ComboBox1"
                               << "Sortierverfahren" << int(QAccessible::ComboBox) << QString();
    QTest::newRow("automatisch") << "Button3"
                                 << "automatisch" << int(QAccessible::Button) << QString();
    QTest::newRow("Panel1") << "Panel1"
                            << "" << int(QAccessible::Grouping) << QString();
    QTest::newRow("Panel2") << "Panel2"
                            << "" << int(QAccessible::Grouping) << QString();
    QTest::newRow("spin edit") << "SpinEdit1"
                               << "Feldgröße" << int(QAccessible::SpinBox) << QString();
    QTest::newRow("Minsort panel") << "Minsort"
                                   << "Minsort" << int(QAccessible::Chart) << QString();
    QTest::newRow("Bubblesort panel") << "Bubblesort"
                                      << "Bubblesort" << int(QAccessible::Chart) << QString();
    QTest::newRow("Quicksort panel") << "Quicksort"
                                     << "Quicksort" << int(QAccessible::Chart) << QString();
}

void TestAccessibility::controlsHaveNamesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, description);
    auto *widget = control == QLatin1String("TForm1") ? window.get() : window->findChild<QWidget *>(control);
    if (!widget)
        widget = visualiser(control).Panel;
    QAccessibleInterface *accessible = interfaceOf(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
    if (!description.isNull())
        QCOMPARE(accessible->text(QAccessible::Description), description);
}

void TestAccessibility::stepsAreToldWithoutAnEventPerPanel_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("firstStep"); // empty: nothing is shown, nothing is said
    const QString minsort = QStringLiteral("Stelle 2: \\d+ ist (nicht )?kleiner als das Minimum \\d+.*");
    const QString bubblesort = QStringLiteral("Stelle 1 und 2: \\d+ ist (nicht )?größer als \\d+.*");
    const QString quicksort = QStringLiteral("Bereich 1 bis 100, Pivot \\d+ von Stelle 50; .*");
    QTest::newRow("Minsort") << 0 << "Minsort: 100 neue Werte." << minsort;
    QTest::newRow("Bubblesort") << 1 << "Bubblesort: 100 neue Werte." << bubblesort;
    QTest::newRow("Quicksort") << 2 << "Quicksort: 100 neue Werte." << quicksort;
    QTest::newRow("separator line") << 3 << "Kein Sortierverfahren gewählt." << QString();
    // One clause per algorithm, the upper panel's first.
    QTest::newRow("Minsort and Bubblesort") << 4 << "Vergleich: Minsort und Bubblesort, je 100 neue Werte."
                                            << "Minsort: " + minsort + " Bubblesort: " + bubblesort;
    QTest::newRow("Minsort and Quicksort") << 5 << "Vergleich: Minsort und Quicksort, je 100 neue Werte."
                                           << "Minsort: " + minsort + " Quicksort: " + quicksort;
    QTest::newRow("Bubblesort and Quicksort")
        << 6 << "Vergleich: Bubblesort und Quicksort, je 100 neue Werte."
        << "Bubblesort: " + bubblesort + " Quicksort: " + quicksort;
}

// "Start / Neu" and every "Einzelschritt" are answered with one notification, which tells what the
// step did. The panels are told only that they were parked or shown: a description change per
// step would flood the screen reader, which speaks it only for the focused object anyway.
void TestAccessibility::stepsAreToldWithoutAnEventPerPanel()
{
    QFETCH(int, item);
    QFETCH(QString, start);
    QFETCH(QString, firstStep);
    QVERIFY(notifications.empty());
    startRun(item);
    QCOMPARE(panelEvents, (QStringList{"Minsort state", "Bubblesort state", "Quicksort state"}));
    QCOMPARE(heardTexts(), QStringList{start});
    for (int step = 1; step <= 3; ++step) {
        panelEvents.clear();
        notifications.clear();
        click(window->Button2);
        QCOMPARE(panelEvents, QStringList{});
        QCOMPARE(notifications.size(), std::size_t(firstStep.isEmpty() ? 0 : 1));
        if (step == 1 && !firstStep.isEmpty())
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(firstStep))
                         .match(notifications.front().text)
                         .hasMatch(),
                     qPrintable(notifications.front().text));
    }
    for (Visualiser which : AllVisualisers)
        QCOMPARE(description(*visualiserOf(which)),
                 withVisualiser(which, [](const auto &sorter) { return chartSummary(sorter); }));
}

void TestAccessibility::barsAreTheChartsItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Minsort") << 0 << QStringList{"Minsort"};
    QTest::newRow("separator line") << 3 << QStringList{};
    QTest::newRow("Bubblesort and Quicksort") << 6 << QStringList{"Bubblesort", "Quicksort"};
}

// Each shown chart holds one item per value, standing on the bar's column, named after the bar
// with the colour it is shown in; a parked chart holds none.
void TestAccessibility::barsAreTheChartsItems()
{
    QFETCH(int, item);
    QFETCH(QStringList, shown);
    startRun(item, 10);
    for (Visualiser which : AllVisualisers) {
        TSortieralgorithmus &sorter = *visualiserOf(which);
        QAccessibleInterface *chart = interfaceOf(sorter.Panel);
        const bool isShown = shown.contains(nameOf(which));
        QCOMPARE(chart->state().invisible, !isShown);
        QCOMPARE(chart->childCount(), isShown ? 10 : 0);
        QCOMPARE(chart->child(0) == nullptr, !isShown);
        for (int position = 1; position <= chart->childCount(); ++position) {
            QAccessibleInterface *bar = chart->child(position - 1);
            QCOMPARE(bar->role(), QAccessible::ListItem);
            QCOMPARE(bar->parent(), chart);
            QCOMPARE(chart->indexOfChild(bar), position - 1);
            const QRect column(sorter.Panel->mapToGlobal(QPoint(BarPitch * position - 2, 0)),
                               QSize(5, sorter.Baseline));
            QCOMPARE(bar->rect(), column);
            QCOMPARE(chart->childAt(column.center().x(), column.center().y()), bar);
            QCOMPARE(bar->text(QAccessible::Name), withVisualiser(which, [position](const auto &s) {
                         return barName(s, position, Qt::black);
                     }));
        }
    }
}

// The bars keep their objects from step to step and run to run, are read in the colour they are
// shown in, and go when their panel goes.
void TestAccessibility::barsGoWithTheirPanel()
{
    startRun(0, 10);
    QAccessibleInterface *chart = interfaceOf(Minsort->Panel);
    std::vector<QAccessible::Id> bars;
    bars.reserve(std::size_t(chart->childCount()));
    for (int index = 0; index < chart->childCount(); ++index)
        bars.push_back(QAccessible::uniqueId(chart->child(index)));
    click(window->Button2);
    // The scan has moved on to place 3, drawn green.
    QCOMPARE(Minsort->Scan, 3);
    QCOMPARE(chart->child(2)->text(QAccessible::Name), barName(*Minsort, 3, Qt::green));
    startRun(0, 20);
    QCOMPARE(chart->childCount(), 20);
    for (std::size_t index = 0; index < bars.size(); ++index)
        QCOMPARE(QAccessible::uniqueId(chart->child(int(index))), bars[index]);
    window.reset();
    for (QAccessible::Id bar : bars)
        QVERIFY(!QAccessible::accessibleInterface(bar));
}

// The window is one to a screen reader, which reads its title. A border is what AT-SPI reports
// as a frame, a window of its own, and a screen reader then says nothing about the controls
// inside. Each panel groups its three controls instead.
void TestAccessibility::panelsAreGroupsInAWindow()
{
    QAccessibleInterface *root = interfaceOf(window.get());
    QCOMPARE(root->role(), QAccessible::Window);
    QList<QAccessibleInterface *> pending;
    for (int i = 0; i < root->childCount(); ++i)
        pending << root->child(i);
    while (!pending.isEmpty()) {
        QAccessibleInterface *node = pending.takeFirst();
        QVERIFY2(node->role() != QAccessible::Border && node->role() != QAccessible::Window,
                 qPrintable(node->text(QAccessible::Name)));
        for (int i = 0; i < node->childCount(); ++i)
            pending << node->child(i);
    }
    const auto names = [](QWidget *panel) {
        QStringList found;
        QAccessibleInterface *group = interfaceOf(panel);
        for (int i = 0; i < group->childCount(); ++i)
            found << group->child(i)->text(QAccessible::Name);
        return found;
    };
    QCOMPARE(names(window->Panel1), (QStringList{"Start / Neu", "Sortierverfahren", "Einzelschritt"}));
    QCOMPARE(names(window->Panel2), (QStringList{"Max ", "Millisekunden pro Schritt", "automatisch"}));
}

// The program still shows and reads its 39 hyphens; a screen reader says what they are.
void TestAccessibility::separatorLineIsReadAsSuch()
{
    QComboBox *combo = window->ComboBox1;
    QAccessibleInterface *list = interfaceOf(combo)->child(0);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i)
        items << list->child(i)->text(QAccessible::Name);
    QCOMPARE(items, (QStringList{"Minsort", "Bubblesort", "Quicksort", "Trennlinie",
                                 "Vergleich: Minsort und Bubblesort", "Vergleich: Minsort und Quicksort",
                                 "Vergleich: Bubblesort und Quicksort"}));
    QCOMPARE(interfaceOf(combo)->text(QAccessible::Value), QStringLiteral("Minsort"));
    combo->setCurrentIndex(3);
    QCOMPARE(combo->currentText(), QString(39, QLatin1Char('-')));
    QCOMPARE(Mode, 4);
    QCOMPARE(interfaceOf(combo)->text(QAccessible::Value), QStringLiteral("Trennlinie"));
}

void TestAccessibility::listenerPace_data()
{
    QTest::addColumn<int>("userActed"); // ms; -1: never
    QTest::addColumn<int>("spoke");     // ms; -1: never
    QTest::addColumn<int>("now");
    QTest::addColumn<bool>("milestone");
    QTest::addColumn<int>("finishWaits");
    QTest::newRow("nothing yet") << -1 << -1 << 0 << true << 0;
    QTest::newRow("spoken 2999 ms ago") << -1 << 0 << 2999 << false << 0;
    QTest::newRow("spoken 3000 ms ago") << -1 << 0 << 3000 << true << 0;
    QTest::newRow("key 1499 ms ago") << 0 << -1 << 1499 << false << 1;
    QTest::newRow("key 1500 ms ago") << 0 << -1 << 1500 << true << 0;
    QTest::newRow("key just now, spoken long ago") << 10000 << 0 << 10000 << false << 1500;
}

void TestAccessibility::listenerPace()
{
    QFETCH(int, userActed);
    QFETCH(int, spoke);
    QFETCH(int, now);
    QFETCH(bool, milestone);
    QFETCH(int, finishWaits);
    using Time = ListenerPace::Time;
    ListenerPace pace;
    if (userActed >= 0)
        pace.userActed(Time{userActed});
    if (spoke >= 0)
        pace.spoke(Time{spoke});
    QCOMPARE(pace.milestoneMayBeSpoken(Time{now}), milestone);
    QCOMPARE(pace.finishWaits(Time{now}).count(), finishWaits);
}

void TestAccessibility::automaticSteppingSpeaksMilestonesAndEveryFinish_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<bool>("stops");
    QTest::newRow("Minsort") << 0 << "Minsort fertig: 45 Vergleiche\\. Automatisch aus\\." << true;
    // Its timer ticks on after the end.
    QTest::newRow("Bubblesort") << 1 << "Bubblesort fertig: 54 Vergleiche\\." << false;
    QTest::newRow("Quicksort") << 2 << "Quicksort fertig: \\d+ Vergleiche\\. Automatisch aus\\." << true;
    QTest::newRow("Minsort and Bubblesort")
        << 4 << "Minsort fertig: 45 Vergleiche\\. Bubblesort fertig: 54 Vergleiche\\. Automatisch aus\\."
        << true;
    QTest::newRow("Bubblesort and Quicksort")
        << 6 << "Quicksort fertig: \\d+ Vergleiche\\. Automatisch aus\\." << true;
}

// At the fastest speed 10 values are sorted within the quiet time after the key that started the
// stepping: the finish is spoken once that is over, once, however long the timer ticks on.
void TestAccessibility::automaticSteppingSpeaksMilestonesAndEveryFinish()
{
    QFETCH(int, item);
    QFETCH(QString, finish);
    QFETCH(bool, stops);
    startRun(item, 10);
    window->TrackBar1->setValue(10);
    window->Button3->setFocus();
    notifications.clear();
    QSignalSpy ticks(window->Timer1, &QTimer::timeout);
    const qint64 pressedAt = sinceStart.elapsed();
    QTest::keyClick(window->Button3, Qt::Key_Space);
    QCOMPARE(heardTexts(), QStringList{"Automatisch an: alle 10 Millisekunden ein Schritt."});
    // A slow machine may take long enough for a milestone to come first.
    const QRegularExpression finished(QRegularExpression::anchoredPattern(finish));
    const auto finishes = [&finished] {
        std::vector<Spoken> found;
        std::copy_if(notifications.begin(), notifications.end(), std::back_inserter(found),
                     [&finished](const Spoken &spoken) { return finished.match(spoken.text).hasMatch(); });
        return found;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!finishes().empty(), 10000);
    QVERIFY2(finishes().front().atMs - pressedAt >= ListenerPace::QuietAfterUser.count(),
             qPrintable(heardTexts().join('|')));
    QCOMPARE(window->Timer1->isActive(), !stops);
    const std::size_t heard = notifications.size();
    if (!stops) {
        ticks.clear();
        QTRY_VERIFY(ticks.count() >= 100);
        click(window->Button3);
    }
    QCOMPARE(finishes().size(), std::size_t(1));
    QCOMPARE(notifications.size(), heard + (stops ? 0 : 1));
}

// With 50 values Minsort makes a place final about twice a second at the fastest speed: one in
// three seconds is spoken, none within the quiet time after a key, and the ticks send no other event.
void TestAccessibility::milestonesKeepAListenersPace()
{
    startRun(0, 50);
    window->TrackBar1->setValue(10);
    click(window->Button3);
    otherEvents = 0;
    notifications.clear();
    QTRY_COMPARE_WITH_TIMEOUT(notifications.size(), std::size_t(1), 10000);
    QTest::keyClick(window->Button3, Qt::Key_Control);
    const qint64 keyAt = sinceStart.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(notifications.size(), std::size_t(2), 10000);
    QCOMPARE(otherEvents, 0);
    for (const Spoken &spoken : notifications)
        QVERIFY2(spoken.text.startsWith(QStringLiteral("Minsort: Stelle ")), qPrintable(spoken.text));
    QVERIFY(notifications[1].atMs - notifications[0].atMs >= ListenerPace::MilestoneGap.count());
    QVERIFY(notifications[1].atMs - keyAt >= ListenerPace::QuietAfterUser.count());
    click(window->Button3);
}

void TestAccessibility::automaticButtonIsPressedWhileTheTimerSteps_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("automatisch") << "Button3"
                                 << "Automatisch aus\\.";
    QTest::newRow("Einzelschritt") << "Button2"
                                   << "Automatisch aus\\. Stelle .*";
    QTest::newRow("another mode") << "ComboBox1"
                                  << "Automatisch aus\\. Bubblesort: 10 neue Werte\\.";
    QTest::newRow("the sort's end") << QString() << "Minsort fertig: 45 Vergleiche\\. Automatisch aus\\.";
}

// The button stays a plain push button on the screen; to a screen reader it is checked while the
// timer steps, whichever handler stopped it, and the stop is spoken.
void TestAccessibility::automaticButtonIsPressedWhileTheTimerSteps()
{
    QFETCH(QString, stop);
    QFETCH(QString, spoken);
    startRun(0, 10);
    window->TrackBar1->setValue(10);
    QAccessibleInterface *button = interfaceOf(window->Button3);
    QVERIFY(!window->Button3->isCheckable());
    QVERIFY(button->state().checkable);
    QVERIFY(!button->state().checked);
    automaticStateEvents = 0;
    click(window->Button3);
    QVERIFY(button->state().checked);
    QCOMPARE(automaticStateEvents, 1);
    notifications.clear();
    if (stop == QLatin1String("ComboBox1"))
        window->ComboBox1->setCurrentIndex(1);
    else if (!stop.isEmpty())
        click(window->findChild<QWidget *>(stop));
    QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1->isActive(), 10000);
    QVERIFY(!button->state().checked);
    QCOMPARE(automaticStateEvents, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!notifications.empty(), 5000);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(spoken))
                 .match(heardTexts().join('|'))
                 .hasMatch(),
             qPrintable(heardTexts().join('|')));
}

void TestAccessibility::correctedSizeIsSpokenAtTheStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("too small") << "5";
    QTest::newRow("too large") << "500";
    QTest::newRow("a letter") << "x";
    QTest::newRow("in range") << "50";
}

// What the size field made of a typed entry is said when the size is taken, with the start: at
// the field's focus loss Orca is busy with the next control, which a notification would cut off.
void TestAccessibility::correctedSizeIsSpokenAtTheStart()
{
    QFETCH(QString, typed);
    QTRY_VERIFY(!window->Timer2->isActive());
    window->CheckBox2->setChecked(true);
    window->SpinEdit1->setFocus();
    window->SpinEdit1->selectAll();
    QTest::keyClicks(window->SpinEdit1, typed);
    window->Button1->setFocus();
    notifications.clear();
    click(window->Button1);
    const QString corrected = sizeCorrection(typed, 10, 100);
    QCOMPARE(corrected.isEmpty(), typed == QLatin1String("50"));
    const QString start = narrateStart(1, ItemCount);
    QCOMPARE(heardTexts(),
             QStringList{corrected.isEmpty() ? start : corrected + QStringLiteral(". ") + start});
    notifications.clear();
    click(window->Button1);
    QCOMPARE(heardTexts(), QStringList{start});
}

// Qt cannot give the typed text a reading order of its own; what must hold is that the field, its
// alignment and its context menu stay left to right, and the text stays as typed.
void TestAccessibility::typedTextKeepsLayoutAndMenuLeftToRight()
{
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(!window->Timer2->isActive());
    QLineEdit *field = window->ComboBox1->lineEdit();
    QCOMPARE(field->layoutDirection(), Qt::LeftToRight);
    QVERIFY(field->alignment() & Qt::AlignLeft);
    window->ComboBox1->setFocus();
    field->selectAll();
    QTest::keyClicks(window->ComboBox1, QStringLiteral("abc!"));
    QCOMPARE(window->ComboBox1->currentText(), QStringLiteral("abc!"));

    const QPoint at(20, 10);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(menu->geometry().topLeft(), field->mapToGlobal(at));
    menu->close();
}

QTEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
