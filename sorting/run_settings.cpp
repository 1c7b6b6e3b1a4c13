// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/run_settings.h"

std::int32_t ItemCount = 100;
std::int32_t RandomRange = 0;
std::int32_t BarWidth = 5;
