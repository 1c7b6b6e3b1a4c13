// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
struct xcb_connection_t;
#endif

// Whether Qt will find a display, asked before Qt starts: without one Qt aborts with a long plugin
// report, where one line says more. A platform chosen by name (`-platform NAME`, `--platform NAME`
// or QT_QPA_PLATFORM) is Qt's business.
//
// The X11 check's connection stays open until release(), once Qt holds its own: an X server that
// resets when its last client leaves (Xvfb, xvfb-run) would otherwise reset under Qt's connection
// as it is made, and drop it.
class DisplayCheck {
public:
    DisplayCheck() = default;
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;
    ~DisplayCheck() { release(); }

    bool reachable(int argc, char *argv[]);
    void release();

    // The line the program ends with when reachable() is false.
    static void reportMissing();

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
private:
    bool x11Reachable();

    xcb_connection_t *m_connection = nullptr;
#endif
};
