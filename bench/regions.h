// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// Measured regions for callgrind: run with --collect-atstart=no, only the code inside a Counted
// scope is counted, and closeRegion() writes what was counted since the last region as a dump of
// its own, named by the label. Outside valgrind all of this costs a few instructions.

#include <QtGlobal>

#include <valgrind/callgrind.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

class Counted {
public:
    Counted() { CALLGRIND_TOGGLE_COLLECT; }
    ~Counted() { CALLGRIND_TOGGLE_COLLECT; }
    Counted(const Counted &) = delete;
    Counted &operator=(const Counted &) = delete;
};

// Prints "region LABEL steps N paints P" for the script that pairs it with the dump.
inline void closeRegion(const std::string &label, std::int64_t steps, std::int64_t paints)
{
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    std::printf("region %s steps %lld paints %lld\n", label.c_str(), static_cast<long long>(steps),
                static_cast<long long>(paints));
    std::fflush(stdout);
}

// The measuring programs run on Qt's offscreen platform unless told otherwise.
inline void useOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bench
