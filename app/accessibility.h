// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What screen readers learn about the window: each sorting panel is a chart named after its
// algorithm, its description tells how far the run has come, and a parked panel is invisible to
// them. The two frames of controls are groups. How far the shown runs have come is also spoken
// through a notification, the one kind of event that a screen reader speaks wherever the focus is.

// Gives the window, its frames and the sorting panels their accessible interfaces. Needed before
// the window's first control is made; later calls do nothing.
void installSortingPanelAccessibility();

// What makes a run's progress worth speaking.
enum class StepCause {
    Pressed, // "Einzelschritt": every press is answered
    Timer,   // automatic stepping: at a pace a listener can follow, and when a sort finishes
};

// After "Start / Neu" has parked and placed the panels and started the runs: every panel may have
// been parked or shown, and every shown one has a new run, which is spoken unless `spoken` is false.
void announcePanelsPlaced(bool spoken = true);

// After the shown visualisers have stepped: their descriptions have changed.
void announceSteps(StepCause cause = StepCause::Pressed);
