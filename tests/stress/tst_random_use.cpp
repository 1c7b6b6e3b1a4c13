// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Long seeded sequences of what a person can do with the window, checked after every event against
// what must always hold. A failing seed prints itself and the shortest event list that still fails.
#include "app/main_window.h"
#include "sorting/random_values.h"
#include "window_invariants.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace test;

namespace {

enum class Kind {
    StartNew,
    SingleStep,
    Automatic,
    Statistics,
    SizeShown,
    PickItem,
    TypeComboText,
    TypeSize,
    PasteSize,
    StepSize,
    MoveTrackBar,
    Tick,
    QueuedInput,
    Count
};

struct Action {
    Kind kind;
    int value; // what the action picks: an item, a text, a key, a position
};

const QStringList ComboTexts{"Minsort",   "Bubblesort",
                             "Quicksort", "Bu",
                             "Q",         "Vergleich: Minsort und Quicksort",
                             "xyz",       "---------------------------------------",
                             "minsort",   ""};
const QStringList SizeTexts{"10", "55", "100", "5", "0", "-5", "150", "500", "99999999999", "abc", "7x", ""};
const Qt::Key SizeKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
const Qt::Key TrackKeys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp};

QString describe(const Action &action)
{
    static const char *names[] = {"StartNew",     "SingleStep",    "Automatic",  "Statistics", "SizeShown",
                                  "PickItem",     "TypeComboText", "TypeSize",   "PasteSize",  "StepSize",
                                  "MoveTrackBar", "Tick",          "QueuedInput"};
    return QStringLiteral("%1(%2)").arg(names[static_cast<int>(action.kind)]).arg(action.value);
}

QList<Action> randomActions(quint32 seed, int count)
{
    QRandomGenerator random(seed);
    QList<Action> actions;
    for (int i = 0; i < count; ++i) {
        // Steps and ticks are what a run is mostly made of; the rest changes it.
        const int roll = static_cast<int>(random.bounded(100));
        const Kind kind = roll < 30   ? Kind::SingleStep
                          : roll < 55 ? Kind::Tick
                                      : static_cast<Kind>(random.bounded(static_cast<int>(Kind::Count)));
        actions.append({kind, static_cast<int>(random.bounded(1000))});
    }
    return actions;
}

// One whole program, driven by a list of actions and checked after each.
class Session {
public:
    Session()
    {
        setTickSource([this] { return tick += 16; });
        window = std::make_unique<TForm1>();
        window->show();
        window->Timer2->stop();
        watch = std::make_unique<WindowWatch>();
        window->Button1->click(); // the first run, as the start-up timer would start it
    }
    ~Session()
    {
        watch.reset();
        setTickSource({});
    }

    // Runs the actions and returns the first broken rule with the index of its action, or nothing.
    std::optional<std::pair<int, QString>> run(const QList<Action> &actions)
    {
        for (int i = 0; i < actions.size(); ++i) {
            perform(actions[i]);
            if (QString broken = watch->brokenRule(i % 64 == 0); !broken.isEmpty())
                return std::make_pair(i, broken);
        }
        if (QString broken = watch->brokenRule(true); !broken.isEmpty())
            return std::make_pair(static_cast<int>(actions.size()) - 1, broken);
        return std::nullopt;
    }

private:
    void perform(const Action &action);

    std::unique_ptr<TForm1> window;
    std::unique_ptr<WindowWatch> watch;
    std::uint32_t tick = 1000;
};

void Session::perform(const Action &action)
{
    const int v = action.value;
    auto *sizeEdit = window->SpinEdit1->findChild<QLineEdit *>();
    switch (action.kind) {
    case Kind::StartNew:
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        break;
    case Kind::SingleStep:
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        break;
    case Kind::Automatic:
        QTest::mouseClick(window->Button3, Qt::LeftButton);
        break;
    case Kind::Statistics:
        QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
        break;
    case Kind::SizeShown:
        QTest::mouseClick(window->CheckBox2, Qt::LeftButton);
        break;
    case Kind::PickItem:
        window->ComboBox1->setCurrentIndex(v % 7);
        break;
    case Kind::TypeComboText:
        window->ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(window->ComboBox1->lineEdit(), ComboTexts[v % ComboTexts.size()]);
        break;
    case Kind::TypeSize:
        sizeEdit->selectAll();
        QTest::keyClicks(sizeEdit, SizeTexts[v % SizeTexts.size()]);
        if (v % 2)
            QTest::keyClick(sizeEdit, Qt::Key_Return);
        break;
    case Kind::PasteSize:
        sizeEdit->selectAll();
        QApplication::clipboard()->setText(SizeTexts[v % SizeTexts.size()]);
        QTest::keySequence(sizeEdit, QKeySequence::Paste);
        break;
    case Kind::StepSize:
        QTest::keyClick(sizeEdit, SizeKeys[v % 4]);
        break;
    case Kind::MoveTrackBar:
        QTest::keyClick(window->TrackBar1, TrackKeys[v % 5]);
        break;
    case Kind::Tick:
        // What a tick of the automatic timer does, without waiting for its interval.
        if (window->Timer1->isActive())
            window->Timer1Timer();
        break;
    case Kind::QueuedInput: {
        // Presses and keys waiting while "Start / Neu" fills: they run inside the fill.
        QWidget *targets[] = {window->Button1, window->Button2, window->Button3, window->ComboBox1};
        for (int i = 0; i < 1 + v % 6; ++i) {
            QWidget *target = targets[(v / 7 + i) % 4];
            const Qt::Key key =
                target == window->ComboBox1 ? (i % 2 ? Qt::Key_Up : Qt::Key_Down) : Qt::Key_Space;
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, " "));
            QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, " "));
        }
        window->Button1->click();
        QCoreApplication::processEvents();
        break;
    }
    case Kind::Count:
        break;
    }
}

// The rule broken by the actions, replayed in a new session, or an empty text.
QString replay(const QList<Action> &actions)
{
    Session session;
    const auto broken = session.run(actions);
    return broken ? broken->second : QString();
}

// Removes what the failure does not need, chunk by chunk, down to single actions.
QList<Action> shortestFailing(QList<Action> actions)
{
    for (int chunk = static_cast<int>(actions.size()) / 2; chunk >= 1; chunk /= 2) {
        for (int start = 0; start + chunk <= actions.size();) {
            QList<Action> shorter = actions;
            shorter.remove(start, chunk);
            if (!replay(shorter).isEmpty())
                actions = shorter;
            else
                start += chunk;
        }
    }
    return actions;
}

} // namespace

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void invariantsHoldAfterEveryEvent_data();
    void invariantsHoldAfterEveryEvent();
};

void TestRandomUse::invariantsHoldAfterEveryEvent_data()
{
    // More seeds or longer sequences: TAVOLINE_RANDOM_SEEDS=200 TAVOLINE_RANDOM_EVENTS=20000.
    const int seeds = qEnvironmentVariableIntValue("TAVOLINE_RANDOM_SEEDS") > 0
                          ? qEnvironmentVariableIntValue("TAVOLINE_RANDOM_SEEDS")
                          : 12;
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= static_cast<quint32>(seeds); ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomUse::invariantsHoldAfterEveryEvent()
{
    QFETCH(quint32, seed);
    const int events = qEnvironmentVariableIntValue("TAVOLINE_RANDOM_EVENTS") > 0
                           ? qEnvironmentVariableIntValue("TAVOLINE_RANDOM_EVENTS")
                           : 2000;
    const QList<Action> actions = randomActions(seed, events);
    std::optional<std::pair<int, QString>> broken;
    {
        Session session;
        broken = session.run(actions);
    }
    if (broken) {
        QStringList shortest;
        for (const Action &action : shortestFailing(actions.mid(0, broken->first + 1)))
            shortest << describe(action);
        QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3\nshortest failing list: %4")
                             .arg(seed)
                             .arg(broken->first)
                             .arg(broken->second, shortest.join(' '))));
    }
}

QTEST_MAIN(TestRandomUse)
#include "tst_random_use.moc"
