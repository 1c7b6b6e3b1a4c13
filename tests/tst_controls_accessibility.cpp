// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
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

} // namespace

class TestControlsAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void returnAndEnterPressTheFocusedButtonAsSpaceDoes_data();
    void returnAndEnterPressTheFocusedButtonAsSpaceDoes();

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

QTEST_MAIN(TestControlsAccessibility)
#include "tst_controls_accessibility.moc"
