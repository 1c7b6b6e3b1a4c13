// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/announcer.h"

#include "app/main_window.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace {

// The non-empty parts, one after the other.
QString sentences(QStringList parts)
{
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

// In a comparison every clause names its algorithm, as a sentence of its own: a colon would be
// read out as "Doppelpunkt".
QString clause(Visualiser which, const QString &sentence, bool comparison)
{
    if (!comparison || sentence.isEmpty() || sentence.startsWith(nameOf(which)))
        return sentence;
    return QStringLiteral("%1. %2").arg(nameOf(which), sentence);
}

} // namespace

Announcer::Announcer(TForm1 *window, Clock clock)
    : QObject(window), m_window(window), m_automatic(window->Button3), m_clock(std::move(clock)),
      m_notifications(window)
{
    if (!m_clock) {
        m_realClock.start();
        m_clock = [this] { return Time{m_realClock.elapsed()}; };
    }
    m_wake.setSingleShot(true);
    connect(&m_wake, &QTimer::timeout, this, &Announcer::wake);
    m_steppingWatch = window->Timer1->bindableActive().addNotifier([this] { steppingChanged(); });
    // The state of every shown chart in one key, for a listener who cannot glance at it.
    m_chartsKey = new QShortcut(QKeySequence(Qt::Key_F2), window);
    connect(m_chartsKey, &QShortcut::activated, this, [this] {
        if (QAccessible::isActive())
            speak(shownCharts());
    });
    QAccessible::installActivationObserver(this);
    watchUser(QAccessible::isActive());
}

Announcer::~Announcer()
{
    delete m_chartsKey;
    QAccessible::removeActivationObserver(this);
    if (qApp)
        qApp->removeEventFilter(this);
}

// Key presses and focus changes anywhere in the program are watched only while a screen reader
// listens.
void Announcer::accessibilityActiveChanged(bool active)
{
    watchUser(active);
}

void Announcer::watchUser(bool active)
{
    // Qt may switch accessibility off while the program ends, after the application is gone.
    if (!qApp)
        return;
    if (active)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn)
        userActed(event->type() == QEvent::KeyPress);
    // Each reaches the window first, then its widget.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        watched->isWidgetType()) {
        const Time at = now();
        m_mouseEvents = at - m_lastMouseEvent <= BurstGap ? m_mouseEvents + 1 : 1;
        m_lastMouseEvent = at;
    }
    return false;
}

void Announcer::userActed(bool keyPress)
{
    m_userActed = now();
    // A key makes Orca stop speaking; a focus change only adds what it says to the queue.
    if (keyPress)
        m_speechEnds = std::min(m_speechEnds, m_userActed);
}

RunView Announcer::runView(Visualiser which) const
{
    RunView run;
    run.itemCount = ItemCount;
    const RunState &state = m_runs[std::size_t(which)];
    run.finishedWith = state.finishedWith;
    return run;
}

QString Announcer::shownCharts() const
{
    const ModeLayout *layout = layoutOf(Mode);
    if (!layout)
        return narrateStart(nullptr, ItemCount);
    QStringList charts;
    for (Visualiser which : layout->stepOrder)
        charts << m_sentences.with(which, [this, which](const auto &sorter, const auto &told) {
            return told.summary(sorter, runView(which));
        });
    return sentences(charts);
}

void Announcer::runStarted(bool spoken)
{
    const SizeEntry entry = m_window->SpinEdit1->takeEntry();
    if (!QAccessible::isActive())
        return;
    if (const ModeLayout *layout = layoutOf(Mode))
        for (Visualiser which : layout->initOrder) {
            m_runs[std::size_t(which)] = {};
            m_sentences.restart(which);
        }
    m_pendingFinish.clear();
    m_finishAwaitsTick = false;
    m_heldSteps = 0;
    m_heldStep.clear();
    if (const QString corrected = sizeCorrection(entry); !corrected.isEmpty())
        m_heldSize = corrected;
    m_panelsMoved = true;
    if (!spoken) {
        sendPanelStates();
        return;
    }
    m_startHeld = true;
    holdUntilQuiet();
}

void Announcer::stepped(StepCause cause)
{
    if (!QAccessible::isActive())
        return;
    const ModeLayout *layout = layoutOf(Mode);
    const bool comparison = layout && layout->stepOrder.size() > 1;
    QStringList told;
    // Each shown visualiser's milestone of this step, as short as it must be to be said in time.
    std::vector<std::pair<Visualiser, QString>> milestones;
    QStringList finishes;
    for (Visualiser which : layout ? layout->stepOrder : std::vector<Visualiser>{}) {
        const RunView run = runView(which);
        const StepStory story = m_sentences.with(
            which, [&run](const auto &sorter, auto &told) { return told.step(sorter.LastStep(), run); });
        told << clause(which, story.sentence, comparison);
        if (story.finished) {
            RunState &state = m_runs[std::size_t(which)];
            state.finishedWith = visualiserOf(which)->Comparisons;
            if (!std::exchange(state.finishSpoken, true))
                finishes << story.milestone;
        } else {
            for (const QString &form : {story.milestone, story.shortMilestone})
                if (const QString text = clause(which, form, comparison);
                    !form.isEmpty() && speakingTime(text) <= MilestoneLimit) {
                    milestones.emplace_back(which, text);
                    break;
                }
        }
    }
    if (cause == StepCause::Pressed) {
        // The press itself says how the sort stands, a finish included.
        m_pendingFinish.clear();
        m_finishAwaitsTick = false;
        m_heldStep = sentences(told);
        ++m_heldSteps;
        holdUntilQuiet();
        return;
    }
    // A finished Minsort or Quicksort stops the timer with its next step: a finish waits for the
    // next tick, so that the stop comes with it.
    const bool stopped = !m_window->Timer1->isActive();
    const bool awaited = std::exchange(m_finishAwaitsTick, false);
    if (!finishes.isEmpty() || awaited || stopped) {
        m_pendingFinish = sentences(QStringList{m_pendingFinish} + finishes +
                                    QStringList{stopped ? steppingNote() : QString()});
        m_finishAwaitsTick = !finishes.isEmpty() && !stopped;
        wake();
    } else if (!milestones.empty() && m_pendingFinish.isEmpty() && m_heldUntil == Never &&
               now() >= m_speechEnds && now() - m_userActed >= QuietAfterUser) {
        // One at a time, so that none takes longer to say than a finish may wait; in a comparison
        // the other algorithm's first.
        const auto other = std::find_if(milestones.begin(), milestones.end(), [this](const auto &milestone) {
            return milestone.first != m_lastMilestoneOf;
        });
        const auto &[which, text] = other != milestones.end() ? *other : milestones.front();
        m_lastMilestoneOf = which;
        speak(text);
    }
}

void Announcer::automaticToggled()
{
    if (!QAccessible::isActive())
        return;
    // A finished Minsort or Quicksort switches the timer off again with its next step: the press
    // is answered with why, and the stop is not told again.
    m_stopForetold = m_window->Timer1->isActive() ? stopsAtOnce() : QString();
    m_stopToldAhead = !m_stopForetold.isEmpty();
    m_steppingChangeUnspoken = !m_stopToldAhead;
    holdUntilQuiet();
}

QString Announcer::stopsAtOnce() const
{
    const ModeLayout *layout = layoutOf(Mode);
    if (!layout)
        return {};
    QStringList finished;
    bool stops = false;
    bool allFinished = true;
    for (Visualiser which : layout->stepOrder) {
        const auto [done, stopsTimer] = withVisualiser(which, [](const auto &sorter) {
            return std::pair{sorter.Finished(), std::decay_t<decltype(sorter)>::FinishStopsTimer};
        });
        if (done)
            finished << nameOf(which);
        allFinished = allFinished && done;
        stops = stops || (done && stopsTimer);
    }
    if (!stops)
        return {};
    const QString why =
        finished.size() == 1
            ? QStringLiteral("%1 ist schon fertig").arg(finished.front())
            : QStringLiteral("%1 sind schon fertig").arg(finished.join(QStringLiteral(" und ")));
    if (!allFinished)
        return QStringLiteral("Automatisch macht nur einen Schritt, %1.").arg(why);
    return QStringLiteral("Automatisch hält gleich wieder an, %1. Einen neuen Lauf beginnt Start Neu.")
        .arg(why);
}

void Announcer::holdUntilQuiet()
{
    m_heldUntil = std::max(m_heldUntil, now() + BurstGap);
    schedule();
}

Announcer::Time Announcer::mouseBacklog()
{
    const int events = std::exchange(m_mouseEvents, 0);
    return events > OrcaFlood ? OrcaMouseEvent * events : Time{0};
}

void Announcer::wake()
{
    const Time at = now();
    if (m_heldUntil != Never && at >= m_heldUntil) {
        if (const Time backlog = mouseBacklog(); backlog > Time{0}) {
            m_heldUntil = at + backlog;
            schedule();
            return;
        }
        m_heldUntil = Never;
        if (m_panelsMoved)
            sendPanelStates();
        const QString steps =
            m_heldSteps > 1 ? QStringLiteral("%1 Schritte. %2").arg(m_heldSteps).arg(m_heldStep) : m_heldStep;
        // A finish that waited for a tick the user's stop took away comes first.
        m_finishAwaitsTick = false;
        speak(sentences(
            {std::exchange(m_pendingFinish, QString()), steppingNote(),
             std::exchange(m_stopForetold, QString()), std::exchange(m_heldSize, QString()),
             std::exchange(m_startHeld, false) ? narrateStart(layoutOf(Mode), ItemCount) : QString(),
             steps}));
        m_heldStep.clear();
        m_heldSteps = 0;
    }
    if (!m_pendingFinish.isEmpty() && !m_finishAwaitsTick && m_heldUntil == Never &&
        at >= m_userActed + QuietAfterUser)
        speak(std::exchange(m_pendingFinish, QString()));
    schedule();
}

void Announcer::schedule()
{
    Time due = Never;
    if (m_heldUntil != Never)
        due = m_heldUntil;
    else if (!m_pendingFinish.isEmpty() && !m_finishAwaitsTick)
        due = m_userActed + QuietAfterUser;
    if (due == Never) {
        m_wake.stop();
        return;
    }
    m_wake.start(int(std::max(Time{0}, due - now()).count()));
}

void Announcer::speak(const QString &text)
{
    if (text.isEmpty())
        return;
    const Time at = now();
    m_speechEnds = std::max(m_speechEnds, at) + heardFor(text);
    m_notifications.show(text);
}

void Announcer::sendPanelStates()
{
    m_panelsMoved = false;
    QAccessible::State shownOrParked;
    shownOrParked.invisible = shownOrParked.offscreen = true;
    for (Visualiser which : AllVisualisers)
        if (TSortieralgorithmus *sorter = visualiserOf(which)) {
            QAccessibleStateChangeEvent event(sorter->Panel, shownOrParked);
            QAccessible::updateAccessibility(&event);
        }
}

void Announcer::steppingChanged()
{
    // The timer may stop as the window goes, after its button.
    if (!QAccessible::isActive() || !m_automatic)
        return;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent event(m_automatic, checked);
    QAccessible::updateAccessibility(&event);
    // A stop that the press of "automatisch" foretold has been told.
    const bool foretold = m_stopToldAhead && !m_window->Timer1->isActive();
    m_stopToldAhead = m_stopToldAhead && !foretold;
    m_steppingChangeUnspoken = !foretold;
}

QString Announcer::steppingNote()
{
    if (!std::exchange(m_steppingChangeUnspoken, false))
        return {};
    return m_window->Timer1->isActive() ? QStringLiteral("Automatisch an, alle %1 Millisekunden ein Schritt.")
                                              .arg(m_window->Timer1->interval())
                                        : QStringLiteral("Automatisch aus.");
}
