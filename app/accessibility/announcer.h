// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "app/accessibility/notification_ring.h"
#include "app/accessibility/sentences.h"
#include "app/modes.h"
#include "sorting/sorts.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QShortcut>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class TForm1;

// What makes a step worth speaking.
enum class StepCause {
    Pressed, // "Einzelschritt": every press is answered with what the step did
    Timer,   // automatic stepping: milestones at a pace a listener can follow, and every finish
};

// Tells a screen reader what the window's handlers did: each start and step, what automatic
// stepping reached, at a pace speech can follow. Orca queues what it is sent and only the user's
// keys cut it short, so the announcer keeps its own estimate of when the last utterance has been
// said. With no assistive technology active none of this does any work.
class Announcer : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    using Time = std::chrono::milliseconds;
    using Clock = std::function<Time()>;

    // Nothing within this time of the user's own key press or focus change but the answer to it.
    static constexpr Time QuietAfterUser{1500};
    // Starts and presses that follow each other faster are one burst, told once when it ends.
    static constexpr Time BurstGap{150};
    // Orca 43 hears of every mouse button event on the desktop and handles each in about 8 ms (its
    // debug log: 31 s for the 4,000 of 2,000 clicks by xdotool); with more than 100 events waiting
    // it drops a notification's showing, with more than 50 it skips it. A burst of more clicks is
    // told once Orca has probably caught up, with room for a busy machine.
    static constexpr int OrcaFlood = 50;
    static constexpr Time OrcaMouseEvent{15};
    // No milestone takes longer to say, so that a finish that comes meanwhile is heard in time:
    // after at most this and the role word.
    static constexpr Time MilestoneLimit{3000};
    // How long a listener hears a notification of `text`: the screen reader says its role first
    // (German Orca's "Benachrichtigung." through speech-dispatcher and espeak-ng: 1.08 to 1.19 s).
    static Time heardFor(const QString &text) { return Time{1100} + speakingTime(text); }

    // A child of `window`, whose controls it reads; `clock` is a steady clock, the real one if empty.
    explicit Announcer(TForm1 *window, Clock clock = {});
    ~Announcer() override;
    Announcer(const Announcer &) = delete;
    Announcer &operator=(const Announcer &) = delete;

    // After "Start / Neu" has placed the panels and started the runs; a start that is not
    // `spoken` (the first one, while the new window is still being read out) is only noted.
    void runStarted(bool spoken);
    // After the shown visualisers have stepped.
    void stepped(StepCause cause);
    // After "automatisch" has started or stopped the timer.
    void automaticToggled();
    // A key press or focus change of the user's.
    void userActed(bool keyPress);
    // Speaks what has been held back and is due; the announcer's timer calls it.
    void wake();

    // What a sentence needs to know of `which`'s run.
    RunView runView(Visualiser which) const;
    // Each sort's sentences, with what they have told of its run.
    const SortSentences &sortSentences() const { return m_sentences; }
    // The shown charts, each in one sentence, the upper one first.
    QString shownCharts() const;
    const NotificationRing &notifications() const { return m_notifications; }

    void accessibilityActiveChanged(bool active) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Time now() const { return m_clock(); }
    void watchUser(bool active);
    void speak(const QString &text);
    // What the user caused is spoken once the burst it belongs to has ended.
    void holdUntilQuiet();
    // How long a screen reader probably needs for the mouse button events of the burst that has
    // just ended, if they flood it; the count starts afresh.
    Time mouseBacklog();
    void schedule();
    void sendPanelStates();
    void steppingChanged();
    QString steppingNote();
    // Why automatic stepping, just switched on, stops with its next tick; empty if it does not.
    QString stopsAtOnce() const;

    TForm1 *m_window;
    QPointer<QWidget> m_automatic;
    // The window's, since a shortcut needs a widget; it goes with the announcer.
    QPointer<QShortcut> m_chartsKey;
    Clock m_clock;
    QElapsedTimer m_realClock;
    NotificationRing m_notifications;
    QTimer m_wake;
    QPropertyNotifier m_steppingWatch;
    bool m_steppingChangeUnspoken = false;
    // What the press of "automatisch" on a finished sort is answered with, until it is spoken.
    QString m_stopForetold;
    bool m_stopToldAhead = false;

    // When Orca will probably have said everything it was sent, and when the user last acted.
    static constexpr Time Never{-1000000};
    Time m_speechEnds = Never;
    Time m_userActed = Never;

    // What the user's last burst of starts and presses comes to, spoken when it has ended.
    Time m_heldUntil = Never;
    // The mouse button events of the current burst, and when the last came.
    int m_mouseEvents = 0;
    Time m_lastMouseEvent = Never;
    bool m_startHeld = false;
    bool m_panelsMoved = false;
    QString m_heldSize;
    QString m_heldStep;
    int m_heldSteps = 0;

    // A finish waits for the next tick, which may stop the timer, and for the quiet after the
    // user's own action.
    QString m_pendingFinish;
    Visualiser m_lastMilestoneOf = Visualiser::Minsort;
    bool m_finishAwaitsTick = false;

    // The run of each visualiser since its last start.
    struct RunState {
        std::optional<std::int32_t> finishedWith;
        bool finishSpoken = false;
    };
    PerVisualiser<RunState> m_runs{};
    SortSentences m_sentences;
};
