// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/announcer.h"
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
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
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace {

// What assistive technology was told about the sorting panels, as "Minsort description" and
// "Quicksort state".
QStringList panelEvents;

// The announcer's clock, which the tests move on.
Announcer::Time fakeNow{0};

// What a screen reader speaks wherever the focus is: each notification shown, with its time.
struct Spoken {
    QString text;
    Announcer::Time at;
};
std::vector<Spoken> notifications;

QString algorithmOf(const QObject *object)
{
    const auto panelOf =
        std::find_if(AllVisualisers.begin(), AllVisualisers.end(),
                     [object](Visualiser which) { return visualiserOf(which)->Panel == object; });
    return panelOf == AllVisualisers.end() ? QString() : nameOf(*panelOf);
}

// Events of anything but the notification, and state changes of "automatisch".
int otherEvents = 0;
int automaticStateEvents = 0;
QPointer<QObject> automaticButton;

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification) {
        notifications.push_back({source->child(0)->text(QAccessible::Name), fakeNow});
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

// When a listener would have heard each utterance to its end, had Orca said them one after the
// other in the time the announcer reckons for them; the last one's end.
Announcer::Time heardToTheEnd(const std::vector<Spoken> &spoken)
{
    Announcer::Time ends{-1000000};
    for (const Spoken &utterance : spoken)
        ends = std::max(ends, utterance.at) + Announcer::heardFor(utterance.text);
    return ends;
}

// The items of ComboBox1 by the sorts they show, none for the separator line.
const char *const ModeNames[] = {"Minsort",
                                 "Bubblesort",
                                 "Quicksort",
                                 nullptr,
                                 "Minsort and Bubblesort",
                                 "Minsort and Quicksort",
                                 "Bubblesort and Quicksort"};

void setScreenReaderActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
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
    void finishIsHeardSoonAfterTheSortEnds_data();
    void finishIsHeardSoonAfterTheSortEnds();
    void milestonesWaitForTheUser_data();
    void milestonesWaitForTheUser();
    void heldKeysAreToldOnceTheyStop_data();
    void heldKeysAreToldOnceTheyStop();
    void clicksAreToldOnceTheScreenReaderHasCaughtUp_data();
    void clicksAreToldOnceTheScreenReaderHasCaughtUp();
    void noTextIsOverwrittenBeforeItIsRead();
    void aNotificationsTextIsALabelInside();
    void finishOnTheRealClock();
    void automaticButtonIsPressedWhileTheTimerSteps_data();
    void automaticButtonIsPressedWhileTheTimerSteps();
    void windowIsReadAsOursWheneverTheScreenReaderComes_data();
    void windowIsReadAsOursWheneverTheScreenReaderComes();
    void automaticOnAFinishedSortSaysWhyItStops_data();
    void automaticOnAFinishedSortSaysWhyItStops();
    void wholeSortsAreToldShortAndWithoutPunctuationWords_data();
    void wholeSortsAreToldShortAndWithoutPunctuationWords();
    void correctedSizeIsSpokenAtTheStart();
    void chartsAreToldInOneKey();
    void typedTextKeepsLayoutAndMenuLeftToRight();

private:
    TSortieralgorithmus &visualiser(const QString &algorithm) const;
    void startRun(int item, int count = 100);
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Moves the announcer's clock on, and lets it speak what has become due.
    void advance(Announcer::Time by);
    // Ticks of automatic stepping at `interval`, on the announcer's clock, until `done` holds;
    // returns the clock when the tick that made it hold came.
    template <typename Done> Announcer::Time tickUntil(Announcer::Time interval, Done &&done);

    std::unique_ptr<TForm1> window;
    Announcer *announcer = nullptr;
};

// Offscreen no screen reader switches accessibility on, so the test does, through the platform's
// switch that Qt's own accessibility tests use. Events then reach the handler instead of a bridge.
void TestAccessibility::initTestCase()
{
    QAccessible::installUpdateHandler(recordEvent);
    QVERIFY(QGuiApplicationPrivate::platformIntegration()->accessibility());
    setScreenReaderActive(true);
    QVERIFY(QAccessible::isActive());
}

// The window's announcer runs on the test's clock.
void TestAccessibility::init()
{
    fakeNow = Announcer::Time{100000};
    window = std::make_unique<TForm1>(nullptr, [] { return fakeNow; });
    announcer = window->announcer();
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

void TestAccessibility::advance(Announcer::Time by)
{
    fakeNow += by;
    announcer->wake();
}

template <typename Done> Announcer::Time TestAccessibility::tickUntil(Announcer::Time interval, Done &&done)
{
    constexpr int enoughTicks = 20000;
    for (int tick = 0; tick < enoughTicks; ++tick) {
        advance(interval);
        window->Timer1Timer();
        if (done())
            return fakeNow;
    }
    return Announcer::Time{-1};
}

// A new run of the given item of ComboBox1, told once the burst of the start is over.
void TestAccessibility::startRun(int item, int count)
{
    window->Timer2Timer();
    window->SpinEdit1->setValue(count);
    panelEvents.clear();
    if (window->ComboBox1->currentIndex() != item)
        window->ComboBox1->setCurrentIndex(item);
    else
        click(window->Button1);
    QCOMPARE(ItemCount, count);
    advance(Announcer::BurstGap);
}

// Until the first run starts, the three blank panels lie on top of one another in view, each a
// chart with its line and no bars.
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
            QCOMPARE(child->childCount(), 1);
            QCOMPARE(child->child(0)->role(), QAccessible::StaticText);
            const QString summary =
                child->text(QAccessible::Name) + QStringLiteral(", noch nicht gestartet.");
            QCOMPARE(child->text(QAccessible::Description), summary);
            QCOMPARE(child->child(0)->text(QAccessible::Name), summary);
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
                               << "Links schnell mit 10 Millisekunden, rechts langsam mit 300 Millisekunden";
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
    const QString minsort = QStringLiteral(
        "An Stelle 2 ist \\d+ (nicht )?kleiner als \\d+(, neues Minimum)?\\. Durchgang ab Stelle 1\\.");
    const QString bubblesort = QStringLiteral("Stelle 1, \\d+ (nicht )?größer als \\d+(, Tausch)?\\.");
    const QString quicksort = QStringLiteral("Bereich 1 bis 100, Pivot \\d+\\. .*");
    QTest::newRow("Minsort") << 0 << "Minsort, 100 neue Werte." << minsort;
    QTest::newRow("Bubblesort") << 1 << "Bubblesort, 100 neue Werte." << bubblesort;
    QTest::newRow("Quicksort") << 2 << "Quicksort, 100 neue Werte." << quicksort;
    QTest::newRow("separator line") << 3 << "Kein Sortierverfahren gewählt." << QString();
    // One clause per algorithm, the upper panel's first.
    QTest::newRow("Minsort and Bubblesort") << 4 << "Vergleich von Minsort und Bubblesort, je 100 neue Werte."
                                            << "Minsort\\. " + minsort + " Bubblesort\\. " + bubblesort;
    QTest::newRow("Minsort and Quicksort") << 5 << "Vergleich von Minsort und Quicksort, je 100 neue Werte."
                                           << "Minsort\\. " + minsort + " Quicksort\\. " + quicksort;
    QTest::newRow("Bubblesort and Quicksort")
        << 6 << "Vergleich von Bubblesort und Quicksort, je 100 neue Werte."
        << "Bubblesort\\. " + bubblesort + " Quicksort\\. " + quicksort;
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
        QVERIFY(notifications.empty());
        advance(Announcer::BurstGap);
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
                 announcer->sortSentences().with(which, [this, which](const auto &sorter, const auto &told) {
                     return told.summary(sorter, announcer->runView(which));
                 }));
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
// with the colour it is shown in, and a line along its top that names the chart; a parked chart
// holds none.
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
        QCOMPARE(chart->childCount(), isShown ? 11 : 0);
        QCOMPARE(chart->child(0) == nullptr, !isShown);
        if (!isShown)
            continue;
        for (int position = 1; position <= 10; ++position) {
            QAccessibleInterface *bar = chart->child(position - 1);
            QCOMPARE(bar->role(), QAccessible::ListItem);
            QCOMPARE(bar->parent(), chart);
            QCOMPARE(chart->indexOfChild(bar), position - 1);
            // Below the chart's line, which is 6 pixels high.
            const QRect column(sorter.Panel->mapToGlobal(QPoint(BarPitch * position - 2, 6)),
                               QSize(5, sorter.Baseline - 6));
            QCOMPARE(bar->rect(), column);
            QCOMPARE(chart->childAt(column.center().x(), column.center().y()), bar);
            QCOMPARE(bar->text(QAccessible::Name),
                     announcer->sortSentences().with(
                         which, [this, which, position](const auto &s, const auto &told) {
                             return told.bar(s, position, Qt::black, announcer->runView(which));
                         }));
        }
        // Its own line in flat review, above the bars' one.
        QAccessibleInterface *line = chart->child(10);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QCOMPARE(chart->indexOfChild(line), 10);
        QCOMPARE(line->text(QAccessible::Name), description(sorter));
        QVERIFY(line->text(QAccessible::Name).startsWith(nameOf(which) + QLatin1Char(',')));
        QCOMPARE(line->rect().top(), sorter.Panel->mapToGlobal(QPoint(0, 0)).y());
        QVERIFY(line->rect().center().y() + 5 < chart->child(0)->rect().center().y());
        QVERIFY(line->rect().top() < chart->child(0)->rect().top());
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
    QCOMPARE(chart->child(2)->text(QAccessible::Name),
             MinsortSentences().bar(*Minsort, 3, Qt::green, announcer->runView(Visualiser::Minsort)));
    startRun(0, 20);
    QCOMPARE(chart->childCount(), 21);
    for (std::size_t index = 0; index + 1 < bars.size(); ++index)
        QCOMPARE(QAccessible::uniqueId(chart->child(int(index))), bars[index]);
    QCOMPARE(QAccessible::uniqueId(chart->child(20)), bars.back());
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

void TestAccessibility::finishIsHeardSoonAfterTheSortEnds_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("interval");
    for (const int interval : {10, 300})
        for (int item = 0; item < 7; ++item)
            if (ModeNames[item])
                QTest::addRow("%s at %d ms", ModeNames[item], interval) << item << interval;
}

// 100 values stepped to the end: milestones are spoken only once the last utterance has probably
// been said, so that each finish, said once and with the count it finished with, is heard at most
// 3 s after it happened, with the stop where a finished sort stopped the timer.
void TestAccessibility::finishIsHeardSoonAfterTheSortEnds()
{
    QFETCH(int, item);
    QFETCH(int, interval);
    startRun(item, 100);
    window->TrackBar1->setValue(interval);
    click(window->Button3);
    advance(Announcer::QuietAfterUser);
    notifications.clear();
    const std::vector<Visualiser> shown = layoutOf(Mode)->stepOrder;
    // The tick at which each shown sort finished, and its count then.
    std::map<Visualiser, std::pair<Announcer::Time, int>> finished;
    constexpr int enoughTicks = 20000;
    constexpr int ticksOnAfterTheEnd = 50;
    int ticksAfterTheEnd = 0;
    for (int tick = 0;
         tick < enoughTicks && window->Timer1->isActive() && ticksAfterTheEnd < ticksOnAfterTheEnd; ++tick) {
        advance(Announcer::Time{interval});
        window->Timer1Timer();
        for (Visualiser which : shown)
            if (withVisualiser(which, [](const auto &sorter) { return sorter.Finished(); }) &&
                !finished.count(which))
                finished[which] = {fakeNow, visualiserOf(which)->Comparisons};
        ticksAfterTheEnd += finished.size() == shown.size() ? 1 : 0;
    }
    QVERIFY(!finished.empty());
    // A Bubblesort alone ticks on after its end, until "automatisch" stops it.
    const bool stoppedByItself = !window->Timer1->isActive();
    if (!stoppedByItself)
        click(window->Button3);
    advance(Announcer::QuietAfterUser);

    const QString heard = heardTexts().join('|');
    for (const auto &[which, end] : finished) {
        const QString finish =
            QStringLiteral("%1 fertig nach %2 Vergleichsschritten.").arg(nameOf(which)).arg(end.second);
        QCOMPARE(heard.count(finish), 1);
        const auto told =
            std::find_if(notifications.begin(), notifications.end(),
                         [&finish](const Spoken &spoken) { return spoken.text.contains(finish); });
        const std::vector<Spoken> before(notifications.begin(), told);
        const Announcer::Time heardFrom = std::max(told->at, heardToTheEnd(before));
        // What was being said, at most a milestone and its role word, is said to its end first.
        QVERIFY2(heardFrom - end.first <= Announcer::MilestoneLimit + Announcer::heardFor(QString()),
                 qPrintable(QStringLiteral("%1 heard %2 ms after it ended: %3")
                                .arg(finish)
                                .arg((heardFrom - end.first).count())
                                .arg(heard)));
        if (stoppedByItself && which != Visualiser::Bubblesort)
            QVERIFY2(told->text.endsWith(QStringLiteral("Automatisch aus.")), qPrintable(told->text));
    }
    // Nothing but a finish is sent before the last utterance has probably been said.
    for (std::size_t i = 1; i < notifications.size(); ++i)
        QVERIFY2(notifications[i].at >=
                         heardToTheEnd({notifications.begin(), notifications.begin() + long(i)}) ||
                     notifications[i].text.contains(QStringLiteral(" fertig nach ")) ||
                     notifications[i].text.startsWith(QStringLiteral("Automatisch")),
                 qPrintable(notifications[i].text));
}

void TestAccessibility::milestonesWaitForTheUser_data()
{
    QTest::addColumn<bool>("keyPress");
    QTest::newRow("key press") << true;
    QTest::newRow("focus change") << false;
}

// Whatever the user did last is answered first: no milestone within the quiet time after a key
// press or a focus change. A key stops Orca's speech, so the next milestone need not wait for
// what was being said; after a focus change it waits for that as well.
void TestAccessibility::milestonesWaitForTheUser()
{
    QFETCH(bool, keyPress);
    startRun(0, 50);
    window->TrackBar1->setValue(10);
    click(window->Button3);
    advance(Announcer::QuietAfterUser);
    notifications.clear();
    otherEvents = 0;
    tickUntil(Announcer::Time{10}, [] { return !notifications.empty(); });
    const Spoken first = notifications.front();
    announcer->userActed(keyPress);
    const Announcer::Time actedAt = fakeNow;
    tickUntil(Announcer::Time{10}, [] { return notifications.size() == 2; });
    QCOMPARE(notifications.size(), std::size_t(2));
    const Spoken second = notifications.back();
    QVERIFY(second.at - actedAt >= Announcer::QuietAfterUser);
    // A key ended what was being said; after a focus change the first milestone is still heard.
    const Announcer::Time due = std::max(actedAt + Announcer::QuietAfterUser,
                                         keyPress ? actedAt : first.at + Announcer::heardFor(first.text));
    QVERIFY(second.at < due + Announcer::Time{1000});
    if (!keyPress)
        QVERIFY(second.at >= first.at + Announcer::heardFor(first.text));
    for (const Spoken &spoken : notifications)
        QVERIFY2(spoken.text.startsWith(QStringLiteral("Stellen 1 bis ")), qPrintable(spoken.text));
    QCOMPARE(otherEvents, 0);
}

void TestAccessibility::heldKeysAreToldOnceTheyStop_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("told");
    QTest::newRow("Einzelschritt") << "Button2"
                                   << "30 Schritte\\. An Stelle \\d+ ist .*";
    QTest::newRow("Start / Neu") << "Button1"
                                 << "Minsort, 100 neue Werte\\.";
    QTest::newRow("combo box") << "ComboBox1"
                               << "Bubblesort, 100 neue Werte\\.";
}

// A held key repeats some 30 times a second: the burst is told once, when the keys stop, and the
// panels are told once that they were shown or parked.
void TestAccessibility::heldKeysAreToldOnceTheyStop()
{
    QFETCH(QString, control);
    QFETCH(QString, told);
    startRun(0, 100);
    notifications.clear();
    panelEvents.clear();
    otherEvents = 0;
    auto *widget = window->findChild<QWidget *>(control);
    widget->setFocus();
    const Announcer::Time repeat{33};
    for (int press = 0; press < 30; ++press) {
        // Down and Up in turn, ending on Bubblesort.
        if (control == QLatin1String("ComboBox1"))
            window->ComboBox1->setCurrentIndex(press % 2);
        else
            static_cast<QAbstractButton *>(widget)->click();
        advance(repeat);
        QVERIFY2(notifications.empty(), qPrintable(heardTexts().join('|')));
    }
    advance(Announcer::BurstGap);
    QCOMPARE(notifications.size(), std::size_t(1));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(told))
                 .match(notifications.front().text)
                 .hasMatch(),
             qPrintable(notifications.front().text));
    QCOMPARE(panelEvents.size(), control == QLatin1String("Button2") ? 0 : 3);
}

void TestAccessibility::clicksAreToldOnceTheScreenReaderHasCaughtUp_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("a few") << 10;
    QTest::newRow("a storm") << 200;
}

// A burst of mouse clicks on "Start / Neu" is told once, when it ends; Orca hears of every mouse
// button event and drops a notification shown while more than 50 of them wait, so after a storm of
// clicks the telling waits until Orca has probably handled them.
void TestAccessibility::clicksAreToldOnceTheScreenReaderHasCaughtUp()
{
    QFETCH(int, clicks);
    startRun(0, 100);
    advance(Announcer::QuietAfterUser);
    notifications.clear();
    for (int pressed = 0; pressed < clicks; ++pressed) {
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        advance(Announcer::Time{5});
    }
    QVERIFY2(notifications.empty(), qPrintable(heardTexts().join('|')));
    const int events = 2 * clicks;
    const Announcer::Time caughtUp =
        events > Announcer::OrcaFlood ? Announcer::OrcaMouseEvent * events : Announcer::Time{0};
    advance(Announcer::BurstGap);
    if (caughtUp > Announcer::Time{0}) {
        QVERIFY2(notifications.empty(), qPrintable(heardTexts().join('|')));
        advance(caughtUp - Announcer::Time{1});
        QVERIFY2(notifications.empty(), qPrintable(heardTexts().join('|')));
        advance(Announcer::Time{1});
    }
    QCOMPARE(heardTexts(), QStringList{"Minsort, 100 neue Werte."});
    advance(Announcer::QuietAfterUser);
    QCOMPARE(notifications.size(), std::size_t(1));
}

// Each utterance is a notification of its own, whose text stays until seven others have followed:
// a screen reader that reads it late still reads what was meant.
void TestAccessibility::noTextIsOverwrittenBeforeItIsRead()
{
    startRun(0, 10);
    QStringList texts;
    notifications.clear();
    for (int press = 0; press < NotificationRing::Size; ++press) {
        click(window->Button2);
        advance(Announcer::BurstGap);
        texts << notifications.back().text;
    }
    QCOMPARE(notifications.size(), std::size_t(NotificationRing::Size));
    const NotificationRing &ring = announcer->notifications();
    QStringList stillThere;
    for (int index = 0; index < NotificationRing::Size; ++index)
        stillThere << ring.at(index)->child(0)->text(QAccessible::Name);
    for (const QString &text : texts)
        QVERIFY2(stillThere.contains(text), qPrintable(text));
    QAccessibleInterface *root = interfaceOf(window.get());
    const int notificationsFrom = root->childCount() - NotificationRing::Size;
    for (int index = 0; index < NotificationRing::Size; ++index) {
        QCOMPARE(root->child(notificationsFrom + index), ring.at(index));
        QCOMPARE(root->indexOfChild(ring.at(index)), notificationsFrom + index);
        QCOMPARE(ring.at(index)->parent(), root);
    }
}

// Orca shows a notification in braille, and keeps it in its history, from the labels inside it
// that have no relations and a text other than the notification's name.
void TestAccessibility::aNotificationsTextIsALabelInside()
{
    startRun(0, 10);
    notifications.clear();
    click(window->Button2);
    advance(Announcer::BurstGap);
    QCOMPARE(notifications.size(), std::size_t(1));
    const NotificationRing &ring = announcer->notifications();
    int shown = 0;
    for (int index = 0; index < NotificationRing::Size; ++index) {
        QAccessibleInterface *notification = ring.at(index);
        QCOMPARE(notification->text(QAccessible::Name), QString());
        QCOMPARE(notification->childCount(), 1);
        QAccessibleInterface *label = notification->child(0);
        QVERIFY(label && label->isValid());
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->parent(), notification);
        QCOMPARE(notification->indexOfChild(label), 0);
        QVERIFY(label->relations().isEmpty());
        QVERIFY(!label->state().invisible);
        if (label->text(QAccessible::Name) == notifications.front().text)
            ++shown;
    }
    QVERIFY(!notifications.front().text.isEmpty());
    QCOMPARE(shown, 1);
}

// The pace once on the real clock, as the program runs it: 10 values at the fastest speed end
// within the quiet time after the key, and the finish is said once that is over, once.
void TestAccessibility::finishOnTheRealClock()
{
    window.reset();
    window = std::make_unique<TForm1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    announcer = window->announcer();
    window->Timer2Timer();
    window->SpinEdit1->setValue(10);
    click(window->Button1);
    window->TrackBar1->setValue(10);
    window->Button3->setFocus();
    notifications.clear();
    // The quiet time runs from the press, which keyClick delivers first. Timed from its return, it
    // left out the release and what that ran, and under AddressSanitizer on a busy machine the
    // quiet time looked cut short.
    QElapsedTimer sincePress;
    sincePress.start();
    QTest::keyClick(window->Button3, Qt::Key_Space);
    const QString finish = QStringLiteral("Minsort fertig nach 45 Vergleichsschritten. Automatisch aus.");
    QTRY_VERIFY_WITH_TIMEOUT(heardTexts().contains(finish), 10000);
    QVERIFY(sincePress.elapsed() >= Announcer::QuietAfterUser.count());
    QCOMPARE(heardTexts().count(finish), 1);
    QCOMPARE(heardTexts().front(),
             QStringLiteral("Automatisch an, alle 10 Millisekunden ein Schritt. Minsort, 10 neue Werte."));
}

void TestAccessibility::automaticButtonIsPressedWhileTheTimerSteps_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("automatisch") << "Button3"
                                 << "Automatisch aus\\.";
    QTest::newRow("Einzelschritt") << "Button2"
                                   << "Automatisch aus\\. An Stelle 2 ist .*";
    QTest::newRow("another mode") << "ComboBox1"
                                  << "Automatisch aus\\. Bubblesort, 10 neue Werte\\.";
    QTest::newRow("the sort's end") << QString()
                                    << "Minsort fertig nach 45 Vergleichsschritten\\. Automatisch aus\\.";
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
    advance(Announcer::QuietAfterUser);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(spoken))
                 .match(heardTexts().join('|'))
                 .hasMatch(),
             qPrintable(heardTexts().join('|')));
}

void TestAccessibility::windowIsReadAsOursWheneverTheScreenReaderComes_data()
{
    QTest::addColumn<bool>("listeningFirst");
    QTest::newRow("screen reader before the window") << true;
    QTest::newRow("screen reader once the window is shown") << false;
}

// Qt makes a control's interface as soon as setupUi tells of it, listening or not, before the window
// has its timer and its announcer: "automatisch" still follows the timer, the bars and the
// notifications still reach the announcer, whether the screen reader was there first or came later.
void TestAccessibility::windowIsReadAsOursWheneverTheScreenReaderComes()
{
    QFETCH(bool, listeningFirst);
    window.reset();
    setScreenReaderActive(listeningFirst);
    window = std::make_unique<TForm1>(nullptr, [] { return fakeNow; });
    announcer = window->announcer();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    setScreenReaderActive(true);
    startRun(0, 10);

    QAccessibleInterface *button = interfaceOf(window->Button3);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("automatisch"));
    QVERIFY(button->state().checkable);
    QVERIFY(!button->state().checked);
    click(window->Button3);
    QVERIFY(button->state().checked);
    click(window->Button3);
    QVERIFY(!button->state().checked);

    QAccessibleInterface *chart = interfaceOf(Minsort->Panel);
    QCOMPARE(chart->childCount(), 11);
    QCOMPARE(chart->child(0)->text(QAccessible::Name),
             MinsortSentences().bar(*Minsort, 1, Qt::black, announcer->runView(Visualiser::Minsort)));

    advance(Announcer::QuietAfterUser);
    notifications.clear();
    click(window->Button2);
    advance(Announcer::BurstGap);
    QCOMPARE(notifications.size(), std::size_t(1));
    QAccessibleInterface *root = interfaceOf(window.get());
    QStringList listed;
    for (int index = 0; index < root->childCount(); ++index)
        if (QAccessibleInterface *child = root->child(index); child->role() == QAccessible::Notification)
            listed << child->child(0)->text(QAccessible::Name);
    QVERIFY2(listed.contains(notifications.front().text), qPrintable(listed.join('|')));
}

void TestAccessibility::automaticOnAFinishedSortSaysWhyItStops_data()
{
    QTest::addColumn<int>("item");
    // Stepped until every shown sort is finished, or only until the first one is.
    QTest::addColumn<bool>("all");
    // The tick comes before the press has been told (10 ms), or after it (300 ms).
    QTest::addColumn<bool>("tickFirst");
    QTest::addColumn<QString>("said");
    const QString again =
        QStringLiteral("Automatisch hält gleich wieder an, %1\\. Einen neuen Lauf beginnt Start Neu\\.");
    for (const bool tickFirst : {false, true}) {
        const char *when = tickFirst ? "tick first" : "told first";
        QTest::addRow("Minsort, %s", when) << 0 << true << tickFirst << again.arg("Minsort ist schon fertig");
        QTest::addRow("Quicksort, %s", when)
            << 2 << true << tickFirst << again.arg("Quicksort ist schon fertig");
        QTest::addRow("Bubblesort and Quicksort, %s", when)
            << 6 << true << tickFirst << again.arg("Bubblesort und Quicksort sind schon fertig");
        // Quicksort ends long before Minsort: each press gives the partner one step.
        QTest::addRow("Minsort and Quicksort, only Quicksort finished, %s", when)
            << 5 << false << tickFirst
            << "Automatisch macht nur einen Schritt, Quicksort ist schon fertig\\.";
    }
}

// "automatisch" on a finished Minsort or Quicksort stops with its next tick: the press says why, once,
// and what starts a new run, and no bare "Automatisch aus." follows.
void TestAccessibility::automaticOnAFinishedSortSaysWhyItStops()
{
    QFETCH(int, item);
    QFETCH(bool, all);
    QFETCH(bool, tickFirst);
    QFETCH(QString, said);
    startRun(item, 10);
    const auto finished = [all] {
        const std::vector<Visualiser> &shown = layoutOf(Mode)->stepOrder;
        const auto done = [](Visualiser which) {
            return withVisualiser(which, [](const auto &sorter) { return sorter.Finished(); });
        };
        return all ? std::all_of(shown.begin(), shown.end(), done)
                   : std::any_of(shown.begin(), shown.end(), done);
    };
    for (int press = 0; press < 200 && !finished(); ++press)
        window->Button2->click();
    QVERIFY(finished());
    advance(Announcer::QuietAfterUser);
    notifications.clear();
    click(window->Button3);
    QVERIFY(window->Timer1->isActive());
    if (!tickFirst)
        advance(Announcer::BurstGap);
    window->Timer1Timer();
    QVERIFY(!window->Timer1->isActive());
    advance(Announcer::QuietAfterUser);
    advance(Announcer::QuietAfterUser);
    QCOMPARE(notifications.size(), std::size_t(1));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(said))
                 .match(notifications.front().text)
                 .hasMatch(),
             qPrintable(notifications.front().text));
}

namespace {

// What speech-dispatcher reads out as a word at Orca's default punctuation level ("Doppelpunkt",
// "Semikolon", "Schrägstrich"), outside the window's own captions, which keep theirs.
bool readsAPunctuationWord(QString text)
{
    for (const char *caption : {"Vergleich: Minsort und Bubblesort", "Vergleich: Minsort und Quicksort",
                                "Vergleich: Bubblesort und Quicksort", "Start / Neu"})
        text.remove(QString::fromUtf8(caption));
    return text.contains(QRegularExpression(QStringLiteral("[:;/]")));
}

// A press of a comparison says each algorithm's part in turn, the upper one's first; it never
// names the other algorithm.
QStringList partsOf(const QString &utterance, const std::vector<Visualiser> &shown)
{
    if (shown.size() == 1)
        return {utterance};
    const qsizetype lower = utterance.indexOf(QLatin1Char(' ') + nameOf(shown.back()));
    return {utterance.left(lower), utterance.mid(lower + 1)};
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::size_t(std::ceil(share * double(values.size()))) - 1];
}

} // namespace

void TestAccessibility::wholeSortsAreToldShortAndWithoutPunctuationWords_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("count");
    for (const int count : {10, 100})
        for (int item = 0; item < 7; ++item)
            if (ModeNames[item])
                QTest::addRow("%s, %d values", ModeNames[item], count) << item << count;
}

// Every press of a whole sort, two past its end, the charts' summaries and F2 after it, the bars'
// names, and then the same run at the fastest automatic speed: nothing makes speech-dispatcher say
// a punctuation word. A press takes at most 8 s to say at the 90th percentile and 12 s at most,
// espeak-ng's German voice with Orca's "Benachrichtigung" (0.70 s), each algorithm's part of a
// comparison alike, over whole sorts of 100 values. TAVOLINE_PRESSES=FILE appends each part to
// FILE, as mode, values, algorithm and text separated by tabs, for tools/speech_replay.py --presses
// to time with espeak-ng itself.
void TestAccessibility::wholeSortsAreToldShortAndWithoutPunctuationWords()
{
    QFETCH(int, item);
    QFETCH(int, count);
    constexpr double roleWord = 0.70;
    QFile presses(qEnvironmentVariable("TAVOLINE_PRESSES"));
    if (!presses.fileName().isEmpty())
        QVERIFY(presses.open(QIODevice::Append | QIODevice::Text));
    startRun(item, count);
    const std::vector<Visualiser> shown = layoutOf(Mode)->stepOrder;
    const auto allFinished = [&shown] {
        return std::all_of(shown.begin(), shown.end(), [](Visualiser which) {
            return withVisualiser(which, [](const auto &sorter) { return sorter.Finished(); });
        });
    };
    QStringList told = heardTexts();
    std::map<Visualiser, std::vector<double>> seconds;
    std::map<Visualiser, std::pair<double, QString>> longest;
    constexpr int enoughPresses = 6000;
    int afterTheEnd = 0;
    for (int press = 0; press < enoughPresses && afterTheEnd < 2; ++press) {
        afterTheEnd += allFinished() ? 1 : 0;
        notifications.clear();
        window->Button2->click();
        advance(Announcer::BurstGap);
        QCOMPARE(notifications.size(), std::size_t(1));
        const QString utterance = notifications.front().text;
        told << utterance << announcer->shownCharts();
        const QStringList parts = partsOf(utterance, shown);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QVERIFY2(parts[qsizetype(i)].startsWith(nameOf(shown[i])) || shown.size() == 1,
                     qPrintable(utterance));
            const double said = roleWord + double(speakingTime(parts[qsizetype(i)]).count()) / 1000.0;
            seconds[shown[i]].push_back(said);
            longest[shown[i]] = std::max(longest[shown[i]], std::pair(said, parts[qsizetype(i)]));
            if (presses.isOpen())
                presses.write(QStringLiteral("%1\t%2\t%3\t%4\n")
                                  .arg(Mode)
                                  .arg(count)
                                  .arg(nameOf(shown[i]), parts[qsizetype(i)])
                                  .toUtf8());
        }
        // Each bar now and then, and every one of a short run.
        if (count <= 10 || press % 97 == 0)
            for (Visualiser which : shown) {
                QAccessibleInterface *chart = interfaceOf(visualiserOf(which)->Panel);
                told << chart->text(QAccessible::Description);
                for (int index = 0; index < chart->childCount(); ++index)
                    told << chart->child(index)->text(QAccessible::Name);
            }
    }
    QVERIFY(allFinished());

    startRun(item, count);
    window->TrackBar1->setValue(10);
    click(window->Button3);
    tickUntil(Announcer::Time{10},
              [this] { return !window->Timer1->isActive() || heardTexts().size() > 2000; });
    if (window->Timer1->isActive())
        click(window->Button3);
    advance(Announcer::QuietAfterUser);
    told << heardTexts();

    for (const QString &text : told)
        QVERIFY2(!readsAPunctuationWord(text), qPrintable(text));
    for (const auto &[which, each] : seconds) {
        if (count < 100)
            break;
        const double p90 = percentile(each, 0.9);
        const auto &[most, text] = longest[which];
        QVERIFY2(p90 <= 8.0 && most <= 12.0,
                 qPrintable(QStringLiteral("%1: 90th percentile %2 s, longest %3 s: %4")
                                .arg(nameOf(which))
                                .arg(p90)
                                .arg(most)
                                .arg(text)));
    }
}

// What the size field made of a typed entry is said when the size is taken, with the start: at
// the field's focus loss Orca is busy with the next control, which a notification would cut off.
void TestAccessibility::correctedSizeIsSpokenAtTheStart()
{
    window->Timer2Timer();
    window->CheckBox2->setChecked(true);
    window->SpinEdit1->setFocus();
    window->SpinEdit1->selectAll();
    QTest::keyClicks(window->SpinEdit1, QStringLiteral("5a"));
    window->Button1->setFocus();
    notifications.clear();
    click(window->Button1);
    advance(Announcer::BurstGap);
    QCOMPARE(heardTexts(),
             QStringList{"5a ist keine Zahl. 5 ist zu klein, Feldgröße 10. Minsort, 10 neue Werte."});
    notifications.clear();
    click(window->Button1);
    advance(Announcer::BurstGap);
    QCOMPARE(heardTexts(), QStringList{"Minsort, 10 neue Werte."});
}

// F2 says where every shown chart stands, the upper one first, as the charts' descriptions say it.
void TestAccessibility::chartsAreToldInOneKey()
{
    startRun(5, 10);
    click(window->Button2);
    advance(Announcer::BurstGap);
    notifications.clear();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->Button2->setFocus();
    QTest::keyClick(window->Button2, Qt::Key_F2);
    QCOMPARE(heardTexts(), QStringList{description(*Minsort) + QLatin1Char(' ') + description(*Quicksort)});
    QVERIFY(heardTexts().front().startsWith(QStringLiteral("Minsort, 10 Werte, ")));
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
