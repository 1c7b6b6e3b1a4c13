// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <algorithm>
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

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification)
        notifications.push_back({source->text(QAccessible::Name), sinceStart.elapsed()});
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

QString stepsText(int comparisons)
{
    return comparisons == 1 ? QStringLiteral("1 Vergleichsschritt")
                            : QStringLiteral("%1 Vergleichsschritte").arg(comparisons);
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
    void everyStepUpdatesTheShownPanels_data();
    void everyStepUpdatesTheShownPanels();
    void finishedRunSaysSo_data();
    void finishedRunSaysSo();
    void panelsAreGroupsNotWindows();
    void separatorLineIsReadAsSuch();
    void progressIsSpokenAtEveryPress_data();
    void progressIsSpokenAtEveryPress();
    void automaticSteppingIsSpokenAtAListenersPace();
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
            QCOMPARE(child->text(QAccessible::Description),
                     child->text(QAccessible::Name) + QStringLiteral(": noch nicht gestartet"));
        }
    }
    QCOMPARE(charts, (QStringList{"Minsort", "Bubblesort", "Quicksort"}));
}

void TestAccessibility::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    // Its value is the interval: the name says so.
    QTest::newRow("track bar") << "TrackBar1"
                               << "Millisekunden pro Schritt" << int(QAccessible::Slider);
    // Not its text, which is the value.
    QTest::newRow("combo box") << "ComboBox1"
                               << "Sortierverfahren" << int(QAccessible::ComboBox);
    QTest::newRow("Panel1") << "Panel1"
                            << "" << int(QAccessible::Grouping);
    QTest::newRow("Panel2") << "Panel2"
                            << "" << int(QAccessible::Grouping);
    QTest::newRow("spin edit") << "SpinEdit1"
                               << "Feldgröße" << int(QAccessible::SpinBox);
    QTest::newRow("Minsort panel") << "Minsort"
                                   << "Minsort" << int(QAccessible::Chart);
    QTest::newRow("Bubblesort panel") << "Bubblesort"
                                      << "Bubblesort" << int(QAccessible::Chart);
    QTest::newRow("Quicksort panel") << "Quicksort"
                                     << "Quicksort" << int(QAccessible::Chart);
}

void TestAccessibility::controlsHaveNamesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    auto *widget = window->findChild<QWidget *>(control);
    if (!widget)
        widget = visualiser(control).Panel;
    QAccessibleInterface *accessible = interfaceOf(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
}

void TestAccessibility::everyStepUpdatesTheShownPanels_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("Minsort") << 0 << QStringList{"Minsort"};
    QTest::newRow("Bubblesort") << 1 << QStringList{"Bubblesort"};
    QTest::newRow("Quicksort") << 2 << QStringList{"Quicksort"};
    QTest::newRow("separator line") << 3 << QStringList{};
    QTest::newRow("Minsort and Bubblesort") << 4 << QStringList{"Minsort", "Bubblesort"};
    QTest::newRow("Minsort and Quicksort") << 5 << QStringList{"Minsort", "Quicksort"};
    QTest::newRow("Bubblesort and Quicksort") << 6 << QStringList{"Bubblesort", "Quicksort"};
}

// Each shown panel says after every step how many comparison steps its run has made: as many as
// steps in the first pass of all three. Parked panels are invisible and never announced.
void TestAccessibility::everyStepUpdatesTheShownPanels()
{
    QFETCH(int, item);
    QFETCH(QStringList, shown);
    const QStringList all{"Minsort", "Bubblesort", "Quicksort"};
    startRun(item);

    QStringList placed;
    for (const QString &algorithm : all)
        placed << algorithm + QStringLiteral(" state");
    for (const QString &algorithm : all)
        if (shown.contains(algorithm))
            placed.insert(placed.indexOf(algorithm + QStringLiteral(" state")) + 1,
                          algorithm + QStringLiteral(" description"));
    QCOMPARE(panelEvents, placed);

    for (const QString &algorithm : all) {
        const QAccessible::State state = interfaceOf(visualiser(algorithm).Panel)->state();
        const bool parked = !shown.contains(algorithm);
        QVERIFY2(state.invisible == parked && state.offscreen == parked, qPrintable(algorithm));
    }
    for (const QString &algorithm : shown)
        QCOMPARE(description(visualiser(algorithm)),
                 algorithm + QStringLiteral(": 0 Vergleichsschritte, sortiert noch"));

    QStringList stepped;
    for (const QString &algorithm : shown)
        stepped << algorithm + QStringLiteral(" description");
    for (int step = 1; step <= 3; ++step) {
        panelEvents.clear();
        click(window->Button2);
        QCOMPARE(panelEvents, stepped);
        for (const QString &algorithm : shown) {
            QCOMPARE(visualiser(algorithm).Comparisons, step);
            QCOMPARE(description(visualiser(algorithm)),
                     QStringLiteral("%1: %2, sortiert noch").arg(algorithm, stepsText(step)));
        }
    }
}

void TestAccessibility::finishedRunSaysSo_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<int>("finishingStep"); // 0: whenever the data make it finish
    QTest::addColumn<int>("comparisons");
    // 10 values: Minsort and Bubblesort need 54 working steps, counting 45 and 54 of them.
    QTest::newRow("Minsort") << 0 << "Minsort" << 54 << 45;
    QTest::newRow("Bubblesort") << 1 << "Bubblesort" << 54 << 54;
    QTest::newRow("Quicksort") << 2 << "Quicksort" << 0 << 0;
}

// The description turns to finished with the step that completes the sort, and stays so.
void TestAccessibility::finishedRunSaysSo()
{
    QFETCH(int, item);
    QFETCH(QString, algorithm);
    QFETCH(int, finishingStep);
    QFETCH(int, comparisons);
    startRun(item, 10);
    TSortieralgorithmus &sorter = visualiser(algorithm);
    const QString finished = QStringLiteral(", fertig sortiert");
    int step = 0;
    while (!description(sorter).endsWith(finished)) {
        QVERIFY2(description(sorter).endsWith(QStringLiteral(", sortiert noch")),
                 qPrintable(description(sorter)));
        QVERIFY2(step < 500, "the run never finished");
        click(window->Button2);
        ++step;
    }
    if (finishingStep) {
        QCOMPARE(step, finishingStep);
        QCOMPARE(sorter.Comparisons, comparisons);
    }
    QVERIFY(std::is_sorted(sorter.Values.begin() + 1, sorter.Values.begin() + 1 + ItemCount));
    const QString done = QStringLiteral("%1: %2%3").arg(algorithm, stepsText(sorter.Comparisons), finished);
    QCOMPARE(description(sorter), done);
    click(window->Button2);
    QVERIFY(description(sorter).endsWith(finished));
}

// A border is what AT-SPI reports as a frame, a window of its own, and a screen reader then says
// nothing about the controls inside. Each panel groups its three controls instead.
void TestAccessibility::panelsAreGroupsNotWindows()
{
    QList<QAccessibleInterface *> pending{interfaceOf(window.get())};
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

void TestAccessibility::progressIsSpokenAtEveryPress_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("shown"); // from the top down
    QTest::newRow("Minsort") << 0 << QStringList{"Minsort"};
    QTest::newRow("separator line") << 3 << QStringList{};
    QTest::newRow("Minsort and Bubblesort") << 4 << QStringList{"Minsort", "Bubblesort"};
    QTest::newRow("Bubblesort and Quicksort") << 6 << QStringList{"Bubblesort", "Quicksort"};
}

// "Start / Neu" and every "Einzelschritt" are answered with one notification of the shown runs,
// the upper panel's first. The first run, which the window starts by itself, is not spoken.
void TestAccessibility::progressIsSpokenAtEveryPress()
{
    QFETCH(int, item);
    QFETCH(QStringList, shown);
    QTRY_VERIFY(!window->Timer2->isActive());
    QVERIFY(notifications.empty());
    const auto progress = [&shown](int steps) {
        QStringList parts;
        for (const QString &algorithm : shown)
            parts << QStringLiteral("%1: %2, sortiert noch").arg(algorithm, stepsText(steps));
        return parts.join(QStringLiteral(". "));
    };
    startRun(item);
    QStringList heard;
    for (const Spoken &spoken : notifications)
        heard << spoken.text;
    QCOMPARE(heard, shown.isEmpty() ? QStringList{} : QStringList{progress(0)});
    for (int step = 1; step <= 2; ++step) {
        notifications.clear();
        click(window->Button2);
        heard.clear();
        for (const Spoken &spoken : notifications)
            heard << spoken.text;
        QCOMPARE(heard, shown.isEmpty() ? QStringList{} : QStringList{progress(step)});
    }
}

// A tick every 10 ms would talk over itself: while the timer steps, one notification in 4 s, and at
// once when the sort is finished.
void TestAccessibility::automaticSteppingIsSpokenAtAListenersPace()
{
    startRun(0, 100);
    QCOMPARE(notifications.size(), std::size_t(1));
    window->TrackBar1->setValue(10);
    click(window->Button3);
    QTRY_VERIFY_WITH_TIMEOUT(notifications.size() >= 2, 15000);
    click(window->Button3);
    for (std::size_t i = 1; i < notifications.size(); ++i) {
        QVERIFY2(notifications[i].atMs - notifications[i - 1].atMs >= 4000,
                 qPrintable(notifications[i].text));
        QVERIFY(notifications[i].text.endsWith(QStringLiteral(", sortiert noch")));
    }

    startRun(0, 10);
    notifications.clear();
    click(window->Button3);
    QTRY_VERIFY(!window->Timer1->isActive());
    QCOMPARE(notifications.size(), std::size_t(1));
    QCOMPARE(notifications.front().text, QStringLiteral("Minsort: 45 Vergleichsschritte, fertig sortiert"));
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
