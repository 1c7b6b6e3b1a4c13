// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// What screen readers learn about the window: each sorting panel is a chart named after its
// algorithm, summed up in its description, holding one item per bar and a line that names it; a
// parked panel is invisible to them. The interfaces are made by a factory that knows the window's
// controls, which the window installs before it makes them.
void installWindowInterfaces();
void removeWindowInterfaces();
