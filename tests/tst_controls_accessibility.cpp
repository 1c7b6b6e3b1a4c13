// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/paced_label_name.h"
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <memory>

namespace {

// The name changes that reached assistive technology, per object.
QPointer<QObject> watchedLabel;
int labelNameChanges = 0;

void recordEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged && watchedLabel && event->object() == watchedLabel)
        ++labelNameChanges;
}

void setScreenReaderActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

// A key as the window system delivers it to the focused widget; `repeated` as the keyboard repeats a
// held key.
void sendKey(QWindow *window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             bool repeated = false)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, type, key, modifiers, text, repeated);
}

QString countsText()
{
    return QStringLiteral("Bubblesort: %1 Vergleichsschritte.\r\nMinsort: %2 Vergleichsschritte.\r\n"
                          "Quicksort: %3 Vergleichsschritte.")
        .arg(Bubblesort->Comparisons)
        .arg(Minsort->Comparisons)
        .arg(Quicksort->Comparisons);
}

} // namespace

class TestControlsAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void returnAndEnterPressTheFocusedButtonAsSpaceDoes_data();
    void returnAndEnterPressTheFocusedButtonAsSpaceDoes();
    void labelNameFollowsItsTextAtAPace();
    void countsReachTheScreenReaderAtAPace();
    void countsLeaveTheNameAloneWithoutAScreenReader();

private:
    std::unique_ptr<TForm1> window;
};

// Offscreen no screen reader switches accessibility on; the tests do, through the platform's switch,
// and the events reach the recorder instead of a bridge.
void TestControlsAccessibility::initTestCase()
{
    QAccessible::installUpdateHandler(recordEvent);
    QVERIFY(QGuiApplicationPrivate::platformIntegration()->accessibility());
}

void TestControlsAccessibility::init()
{
    setScreenReaderActive(true);
    window = std::make_unique<TForm1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The start-up run, pressed by Timer2, is over.
    QTRY_VERIFY(!window->Timer2->isActive());
    watchedLabel = window->Label1;
    labelNameChanges = 0;
}

void TestControlsAccessibility::cleanup()
{
    window.reset();
    setScreenReaderActive(true);
}

void TestControlsAccessibility::returnAndEnterPressTheFocusedButtonAsSpaceDoes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("screenReader");
    for (const bool screenReader : {false, true}) {
        const char *listening = screenReader ? "screen reader" : "no screen reader";
        for (const char *button : {"Button1", "Button2", "Button3"}) {
            QTest::addRow("%s, Space, %s", button, listening)
                << button << int(Qt::Key_Space) << int(Qt::NoModifier) << screenReader;
            QTest::addRow("%s, Return, %s", button, listening)
                << button << int(Qt::Key_Return) << int(Qt::NoModifier) << screenReader;
            QTest::addRow("%s, Enter, %s", button, listening)
                << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << screenReader;
        }
    }
}

// A tap clicks once; a held key shows the button down and clicks once when it is let go, however
// often the keyboard repeats it meanwhile: Space's own way, which Return and Enter follow.
void TestControlsAccessibility::returnAndEnterPressTheFocusedButtonAsSpaceDoes()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, screenReader);
    setScreenReaderActive(screenReader);
    auto *pressed = window->findChild<QAbstractButton *>(button);
    QVERIFY(pressed);
    pressed->setFocus();
    QCOMPARE(QApplication::focusWidget(), pressed);
    QWindow *shown = window->windowHandle();
    const auto held = Qt::KeyboardModifiers(modifiers);
    QSignalSpy clicks(pressed, &QAbstractButton::clicked);

    QTest::keyClick(shown, Qt::Key(key), held);
    QCOMPARE(clicks.count(), 1);

    sendKey(shown, QEvent::KeyPress, key, held);
    for (int repeat = 0; repeat < 5; ++repeat) {
        sendKey(shown, QEvent::KeyRelease, key, held, true);
        sendKey(shown, QEvent::KeyPress, key, held, true);
        QVERIFY(pressed->isDown());
    }
    QCOMPARE(clicks.count(), 1);
    sendKey(shown, QEvent::KeyRelease, key, held);
    QCOMPARE(clicks.count(), 2);
    QVERIFY(!pressed->isDown());
    QCOMPARE(QApplication::focusWidget(), pressed);
    if (pressed == window->Button3)
        QVERIFY(!window->Timer1->isActive()); // pressed twice: on, then off again
}

// However often the text changes within a gap, the screen reader hears of it once at its start and
// once at its end, and then has the last text.
void TestControlsAccessibility::labelNameFollowsItsTextAtAPace()
{
    QLabel label;
    auto *paced = new PacedLabelName(&label, std::chrono::milliseconds(200));
    const auto *gap = paced->findChild<QTimer *>();
    QVERIFY(gap);
    watchedLabel = &label;
    labelNameChanges = 0;
    // No event is handled in between, so the gap cannot end within the loop.
    for (int count = 1; count <= 1000; ++count) {
        label.setText(QString::number(count));
        paced->textChanged();
    }
    // Qt's own change for the first text, which the label had no name for yet, and the name.
    QCOMPARE(labelNameChanges, 2);
    QCOMPARE(label.accessibleName(), QStringLiteral("1"));
    QTRY_COMPARE(label.accessibleName(), QStringLiteral("1000"));
    QCOMPARE(labelNameChanges, 3);
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), QStringLiteral("1000"));

    // Once a gap has gone by without a change, the next change is told at once.
    QTRY_VERIFY(!gap->isActive());
    label.setText(QStringLiteral("1001"));
    paced->textChanged();
    QCOMPARE(label.accessibleName(), QStringLiteral("1001"));
    QCOMPARE(labelNameChanges, 4);
}

// At the fastest speed with the counts shown, Label1 shows every tick's counts while the screen
// reader hears of them at most twice a second, and of the last ones once the ticks stop.
void TestControlsAccessibility::countsReachTheScreenReaderAtAPace()
{
    window->CheckBox1->click();
    window->TrackBar1->setValue(10);
    int ticks = 0;
    int stale = 0;
    // Connected after the window's own handler, so it sees what the tick left.
    connect(window->Timer1, &QTimer::timeout, window.get(), [&] {
        ++ticks;
        stale += window->Label1->text() != countsText() ? 1 : 0;
    });
    labelNameChanges = 0;
    QElapsedTimer elapsed;
    window->Button3->click();
    elapsed.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 150, 20000);
    window->Button3->click();
    const qint64 ran = elapsed.elapsed();
    QCOMPARE(stale, 0);
    QVERIFY2(labelNameChanges <= 2 + int(ran / PacedLabelName::Gap.count()),
             qPrintable(QStringLiteral("%1 name changes in %2 ms").arg(labelNameChanges).arg(ran)));
    QVERIFY(labelNameChanges >= 2); // not only once the ticks stopped
    QTRY_COMPARE(window->Label1->accessibleName(), window->Label1->text());
    QCOMPARE(window->Label1->text(), countsText());
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Label1)->text(QAccessible::Name), countsText());
}

// With no screen reader the label keeps Qt's own name, and a screen reader gone takes the paced
// name with it.
void TestControlsAccessibility::countsLeaveTheNameAloneWithoutAScreenReader()
{
    window->CheckBox1->click();
    QCOMPARE(window->Label1->accessibleName(), countsText());
    setScreenReaderActive(false);
    QCOMPARE(window->Label1->accessibleName(), QString());
    // "Einzelschritt" shows the counts from before its step.
    for (int step = 0; step < 20; ++step) {
        const QString shown = countsText();
        window->Button2->click();
        QCOMPARE(window->Label1->text(), shown);
    }
    QCOMPARE(window->Label1->accessibleName(), QString());
    for (const QTimer *timer : window->Label1->findChildren<QTimer *>())
        QVERIFY(!timer->isActive());
}

QTEST_MAIN(TestControlsAccessibility)
#include "tst_controls_accessibility.moc"
