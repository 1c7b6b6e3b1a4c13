// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <cstdint>

// The settings of the runs: written by the run control only, read by the visualisers.
// The number of values of the runs started from now on, 10..100.
extern std::int32_t ItemCount;
// The exclusive bound of the random part of each value that Init passes to Fill.
extern std::int32_t RandomRange;
// The pen width of the bars; never changed.
extern std::int32_t BarWidth;

inline constexpr int MaxItemCount = 100;
// Bar i stands at x = BarPitch * i.
inline constexpr int BarPitch = 7;

// Where every panel is made, and where a single visualiser shows it.
inline constexpr int PanelLeft = 10;
inline constexpr int PanelTop = 10;
inline constexpr int PanelWidth = 710;
inline constexpr int PanelHeight = 360;
