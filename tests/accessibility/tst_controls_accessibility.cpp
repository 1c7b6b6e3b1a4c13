// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/paced_label_name.h"
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <memory>
#include <utility>

namespace {

// The name changes of a label that reached assistive technology.
QPointer<QObject> watchedLabel;
int labelNameChanges = 0;

// What assistive technology was told of a text field's text: "-removed", "+inserted" and "@caret".
QPointer<QObject> watchedField;
QStringList fieldEvents;

void recordEvent(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::NameChanged && watchedLabel && event->object() == watchedLabel)
        ++labelNameChanges;
    if (!watchedField || event->object() != watchedField)
        return;
    switch (event->type()) {
    case QAccessible::TextUpdated:
        fieldEvents << "-" + static_cast<QAccessibleTextUpdateEvent *>(event)->textRemoved()
                    << "+" + static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
        break;
    case QAccessible::TextInserted:
        fieldEvents << "+" + static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        break;
    case QAccessible::TextRemoved:
        fieldEvents << "-" + static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
        break;
    case QAccessible::TextSelectionChanged: {
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        fieldEvents << QStringLiteral("selected %1..%2")
                           .arg(selection->selectionStart())
                           .arg(selection->selectionEnd());
        break;
    }
    default:
        break;
    }
    if (event->type() == QAccessible::TextUpdated || event->type() == QAccessible::TextInserted ||
        event->type() == QAccessible::TextRemoved || event->type() == QAccessible::TextCaretMoved ||
        event->type() == QAccessible::TextSelectionChanged)
        fieldEvents << "@" + QString::number(
                                 static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition());
}

QString wholeText(QAccessibleInterface *field)
{
    return field->textInterface()->text(0, field->textInterface()->characterCount());
}

// The text of the selection that a field tells assistive technology of; empty if none.
QString toldSelection(QAccessibleInterface *field)
{
    QAccessibleTextInterface *text = field->textInterface();
    if (text->selectionCount() == 0)
        return {};
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

const QString SeparatorLine(39, QLatin1Char('-'));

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
    void arrowingOntoTheSeparatorSaysItsName();
    void separatorFieldIsEditedAsItReads();
    void separatorComesIntoAndLeavesAnEmptyField();
    void typedTextReadsAsTyped();
    void fieldKeepsItsSelectionToItselfWhenLeft_data();
    void fieldKeepsItsSelectionToItselfWhenLeft();
    void fieldTellsNoSelectionOfQtsOwn_data();
    void fieldTellsNoSelectionOfQtsOwn();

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
    watchedField = window->ComboBox1->lineEdit();
    fieldEvents.clear();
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
    const auto label = std::make_unique<QLabel>();
    auto *paced = new PacedLabelName(label.get(), std::chrono::milliseconds(200));
    const auto *gap = paced->findChild<QTimer *>();
    QVERIFY(gap);
    watchedLabel = label.get();
    labelNameChanges = 0;
    // No event is handled in between, so the gap cannot end within the loop.
    for (int count = 1; count <= 1000; ++count) {
        label->setText(QString::number(count));
        paced->textChanged();
    }
    // Qt's own change for the first text, which the label had no name for yet, and the name.
    QCOMPARE(labelNameChanges, 2);
    QCOMPARE(label->accessibleName(), QStringLiteral("1"));
    QTRY_COMPARE(label->accessibleName(), QStringLiteral("1000"));
    QCOMPARE(labelNameChanges, 3);
    QCOMPARE(QAccessible::queryAccessibleInterface(label.get())->text(QAccessible::Name),
             QStringLiteral("1000"));

    // Once a gap has gone by without a change, the next change is told at once; an unchanged text
    // tells nothing and starts no gap.
    QTRY_VERIFY(!gap->isActive());
    paced->textChanged();
    QVERIFY(!gap->isActive());
    QCOMPARE(labelNameChanges, 3);
    label->setText(QStringLiteral("1001"));
    paced->textChanged();
    QCOMPARE(label->accessibleName(), QStringLiteral("1001"));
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

// Down from "Quicksort" shows the separator line: the field reads "Trennlinie", with its caret at
// the end, and the screen reader is told that this replaced "Quicksort"; the next Down replaces
// "Trennlinie". The field shows the line all the while.
void TestControlsAccessibility::arrowingOntoTheSeparatorSaysItsName()
{
    QComboBox *combo = window->ComboBox1;
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(combo->lineEdit());
    QVERIFY(field && field->textInterface() && field->editableTextInterface());
    QCOMPARE(QAccessible::queryAccessibleInterface(combo)->child(1), field);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QVERIFY(field->state().editable && field->state().selectableText);
    QCOMPARE(wholeText(field), QStringLiteral("Minsort"));
    combo->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Quicksort"));
    fieldEvents.clear();

    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QCOMPARE(combo->lineEdit()->text(), SeparatorLine);
    QCOMPARE(Mode, 4);
    QVERIFY2(fieldEvents.contains("-Quicksort") && fieldEvents.contains("+Trennlinie"),
             qPrintable(fieldEvents.join('|')));
    QVERIFY2(fieldEvents.filter(QStringLiteral("-----")).isEmpty(), qPrintable(fieldEvents.join('|')));
    QCOMPARE(fieldEvents.last(), QStringLiteral("@10"));
    QCOMPARE(wholeText(field), QStringLiteral("Trennlinie"));
    QCOMPARE(field->text(QAccessible::Value), QStringLiteral("Trennlinie"));
    QCOMPARE(field->textInterface()->cursorPosition(), 10);
    int wordStart = -1;
    int wordEnd = -1;
    QCOMPARE(field->textInterface()->textAtOffset(3, QAccessible::WordBoundary, &wordStart, &wordEnd),
             QStringLiteral("Trennlinie"));
    QCOMPARE(std::pair(wordStart, wordEnd), std::pair(0, 10));
    // Its characters lie along the line, left to right, inside the field.
    const QRect first = field->textInterface()->characterRect(0);
    const QRect last = field->textInterface()->characterRect(9);
    QVERIFY2(field->rect().contains(first) && field->rect().contains(last),
             qPrintable(QStringLiteral("%1, %2 in %3").arg(first.x()).arg(last.x()).arg(field->rect().x())));
    QVERIFY(first.left() < last.left());
    QCOMPARE(field->textInterface()->offsetAtPoint(last.center()), 9);

    fieldEvents.clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QVERIFY2(fieldEvents.contains("-Trennlinie") &&
                 fieldEvents.contains("+Vergleich: Minsort und Bubblesort"),
             qPrintable(fieldEvents.join('|')));
    QCOMPARE(wholeText(field), QStringLiteral("Vergleich: Minsort und Bubblesort"));
    QCOMPARE(field->textInterface()->cursorPosition(), combo->lineEdit()->cursorPosition());
}

// A screen reader that moves the caret or edits the separator's field does so at the offsets it
// reads.
void TestControlsAccessibility::separatorFieldIsEditedAsItReads()
{
    QComboBox *combo = window->ComboBox1;
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(combo->lineEdit());
    combo->setCurrentIndex(3);
    QAccessibleTextInterface *text = field->textInterface();
    for (int offset = 0; offset <= 10; ++offset) {
        text->setCursorPosition(offset);
        QCOMPARE(text->cursorPosition(), offset);
    }
    text->setSelection(0, 2, 6);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(2, 6));
    QCOMPARE(text->selectionCount(), 1);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    field->editableTextInterface()->replaceText(0, text->characterCount(), QStringLiteral("Bubblesort"));
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Bubblesort"));
    QCOMPARE(Mode, 2);
    QCOMPARE(wholeText(field), QStringLiteral("Bubblesort"));
}

// Into a field emptied by the user the separator line comes as an insertion of its name; deleted
// as a whole, it goes as the removal of its name.
void TestControlsAccessibility::separatorComesIntoAndLeavesAnEmptyField()
{
    QComboBox *combo = window->ComboBox1;
    combo->setCurrentIndex(2);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(window->windowHandle(), Qt::Key_Backspace);
    QCOMPARE(combo->lineEdit()->text(), QString());
    fieldEvents.clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_Down);
    QCOMPARE(combo->lineEdit()->text(), SeparatorLine);
    QCOMPARE(fieldEvents.filter(QRegularExpression(QStringLiteral("^[-+]"))), QStringList{"+Trennlinie"});
    combo->lineEdit()->selectAll();
    fieldEvents.clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_Delete);
    QCOMPARE(combo->lineEdit()->text(), QString());
    QCOMPARE(fieldEvents.filter(QRegularExpression(QStringLiteral("^[-+]"))), QStringList{"-Trennlinie"});
    QVERIFY2(!fieldEvents.contains(QStringLiteral("@39")), qPrintable(fieldEvents.join('|')));
}

// Typing is read as typed, the separator's characters too when they are not the whole line.
void TestControlsAccessibility::typedTextReadsAsTyped()
{
    QComboBox *combo = window->ComboBox1;
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(combo->lineEdit());
    combo->setFocus();
    combo->lineEdit()->selectAll();
    fieldEvents.clear();
    for (const char key : {'H', 'e', 'a', 'p', '-', '-'})
        QTest::keyClick(window->windowHandle(), key);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Heap--"));
    QCOMPARE(wholeText(field), QStringLiteral("Heap--"));
    QCOMPARE(field->textInterface()->cursorPosition(), 6);
    QCOMPARE(fieldEvents.filter(QRegularExpression(QStringLiteral("^\\+"))),
             QStringList({"+H", "+e", "+a", "+p", "+-", "+-"}));
}

void TestControlsAccessibility::fieldKeepsItsSelectionToItselfWhenLeft_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Backtab") << int(Qt::Key_Backtab);
}

// Tab into the combo box selects its field's text. Leaving the field takes the selection away,
// which Orca would read out as "Text ist nicht mehr ausgewählt." of a field the user has left, so
// that is not told. Unselecting by hand still is.
void TestControlsAccessibility::fieldKeepsItsSelectionToItselfWhenLeft()
{
    QFETCH(int, key);
    QComboBox *combo = window->ComboBox1;
    combo->setCurrentIndex(1);
    window->Button1->setFocus();
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QVERIFY(combo->hasFocus());
    QVERIFY(combo->lineEdit()->hasSelectedText());
    fieldEvents.clear();
    QTest::keyClick(window->windowHandle(), Qt::Key(key));
    QVERIFY(!combo->lineEdit()->hasSelectedText());
    QVERIFY(!combo->hasFocus());
    QVERIFY2(fieldEvents.filter(QStringLiteral("selected")).isEmpty(), qPrintable(fieldEvents.join('|')));

    // The user's own unselecting is told.
    combo->setFocus();
    combo->lineEdit()->selectAll();
    fieldEvents.clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_End);
    QVERIFY2(fieldEvents.contains(QStringLiteral("selected -1..-1")), qPrintable(fieldEvents.join('|')));
}

void TestControlsAccessibility::fieldTellsNoSelectionOfQtsOwn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("told");
    QTest::newRow("combo box, Tab") << "Button1"
                                    << "ComboBox1" << QStringList{"Tab"} << "Minsort"
                                    << "";
    QTest::newRow("combo box, Shift+Tab") << "Button2"
                                          << "ComboBox1" << QStringList{"Shift+Tab"} << "Minsort"
                                          << "";
    QTest::newRow("combo box, Tab, Down") << "Button1"
                                          << "ComboBox1" << QStringList{"Tab", "Down"} << ""
                                          << "";
    QTest::newRow("combo box, Tab, Down, Up") << "Button1"
                                              << "ComboBox1" << QStringList{"Tab", "Down", "Up"} << ""
                                              << "";
    QTest::newRow("size, Tab") << "CheckBox2"
                               << "SpinEdit1" << QStringList{"Tab"} << "100"
                               << "";
    QTest::newRow("size, Shift+Tab") << "CheckBox1"
                                     << "SpinEdit1" << QStringList{"Shift+Tab"} << "100"
                                     << "";
    QTest::newRow("size, Tab, Down") << "CheckBox2"
                                     << "SpinEdit1" << QStringList{"Tab", "Down"} << "90"
                                     << "";
    QTest::newRow("size, Tab, Down, Up") << "CheckBox2"
                                         << "SpinEdit1" << QStringList{"Tab", "Down", "Up"} << "100"
                                         << "";
    // The user's own selection is told, the whole text too.
    QTest::newRow("combo box, Tab, Shift+Left") << "Button1"
                                                << "ComboBox1" << QStringList{"Tab", "Shift+Left"} << "Minsor"
                                                << "Minsor";
    QTest::newRow("combo box, Tab, Ctrl+A") << "Button1"
                                            << "ComboBox1" << QStringList{"Tab", "Ctrl+A"} << "Minsort"
                                            << "Minsort";
    QTest::newRow("size, Tab, Shift+Right") << "CheckBox2"
                                            << "SpinEdit1" << QStringList{"Tab", "Shift+Right"} << "00"
                                            << "00";
}

// Tab into a field, and a step of the spin box, select the field's whole text, which the screen shows;
// assistive technology is told of no selection until the user changes it. Told of it, Orca would say
// "Text ist nicht mehr ausgewählt." as soon as the next item or key took it away.
void TestControlsAccessibility::fieldTellsNoSelectionOfQtsOwn()
{
    QFETCH(QString, from);
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    window->CheckBox2->setChecked(true);
    auto *start = window->findChild<QWidget *>(from);
    auto *owner = window->findChild<QWidget *>(field);
    QVERIFY(start && owner);
    auto *edit = owner->findChild<QLineEdit *>();
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(
        qobject_cast<QComboBox *>(owner) ? static_cast<QObject *>(edit) : owner);
    QVERIFY(edit && reader && reader->textInterface());
    start->setFocus();
    for (const QString &key : keys) {
        QTest::keySequence(window->windowHandle(), QKeySequence::fromString(key));
        QVERIFY(owner->hasFocus());
        const bool last = &key == &keys.last();
        QCOMPARE(toldSelection(reader), last ? told : QString());
    }
    QCOMPARE(edit->selectedText(), shown);
}

QTEST_MAIN(TestControlsAccessibility)
#include "tst_controls_accessibility.moc"
