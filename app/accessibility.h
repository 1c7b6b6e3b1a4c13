// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What screen readers learn about the sorting panels: each panel is a chart named after its
// algorithm, its description tells how far the run has come, and a parked panel is invisible to
// them. The description is worked out only when asked for, so a step costs at most an event.

// Gives the sorting panels their accessible interface. Needed before the first panel is made;
// later calls do nothing.
void installSortingPanelAccessibility();

// After "Start / Neu" has parked and placed the panels and started the runs: every panel may have
// been parked or shown, and every shown one has a new run.
void announcePanelsPlaced();

// After the shown visualisers have stepped: their descriptions have changed.
void announceSteps();
