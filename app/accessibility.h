// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "app/visualisers.h"

#include <chrono>

class BoundedSpinBox;
class QAbstractButton;
class QTimer;

// What screen readers learn about the window: each sorting panel is a chart named after its
// algorithm, summed up in its description and holding one item per bar; a parked panel is
// invisible to them. What the steps do is spoken through a notification, the one kind of event
// that a screen reader speaks wherever the focus is. With no assistive technology active none of
// this does any work.

// Gives the window, its frames and the sorting panels their accessible interfaces. Needed before
// the window's first control is made; later calls do nothing.
void installSortingPanelAccessibility();

// The controls whose changes are spoken: the timer of automatic stepping and its button, which
// reports the timer's state as checked or not, and the size field, whose corrected typing is
// spoken with the next start. A start or stop is spoken with what the handler speaks next.
void watchControls(QTimer *stepping, QAbstractButton *automatic, BoundedSpinBox *size);

// After "automatisch" has started or stopped the timer.
void announceAutomaticStepping();

// What makes a step worth speaking.
enum class StepCause {
    Pressed, // "Einzelschritt": every press is answered with what the step did
    Timer,   // automatic stepping: milestones at a pace a listener can follow, and every finish
};

// After "Start / Neu" has parked and placed the panels and started the runs: every panel may have
// been parked or shown, and every shown one has a new run, which is spoken unless `spoken` is false.
void announcePanelsPlaced(bool spoken = true);

// Just before `which` steps: keeps what its step will be told against.
void noteBeforeStep(Visualiser which);
// After the shown visualisers have stepped.
void announceSteps(StepCause cause = StepCause::Pressed);

// When automatic stepping may speak, on a clock of milliseconds: a milestone at most once in
// MilestoneGap, nothing within QuietAfterUser of the user's own key press or focus change, and a
// finish always, but only once that quiet time is over.
class ListenerPace {
public:
    using Time = std::chrono::milliseconds;
    static constexpr Time MilestoneGap{3000};
    static constexpr Time QuietAfterUser{1500};

    void userActed(Time now) { m_userActed = now; }
    void spoke(Time now) { m_spoke = now; }
    bool milestoneMayBeSpoken(Time now) const;
    // Zero: the finish may be spoken now.
    Time finishWaits(Time now) const;

private:
    static constexpr Time Never{-1000000};
    Time m_userActed = Never;
    Time m_spoke = Never;
};
