// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "app/bounded_spin_box.h"
#include "app/modes.h"

#include <QString>

#include <chrono>
#include <cstdint>

// What a screen reader says of the window's own controls, in German; the sorts' sentences are
// each beside its sort.

// How long espeak-ng's German voice at its default rate takes to say `text`.
std::chrono::milliseconds speakingTime(const QString &text);

// After "Start / Neu" with `itemCount` new values in a mode that shows `layout`, or nothing (null).
QString narrateStart(const ModeLayout *layout, std::int32_t itemCount);

// What became of a typed size, e.g. "5 ist zu klein, Feldgröße 10."; empty where the field took
// it as it was.
QString sizeCorrection(const SizeEntry &entry);
