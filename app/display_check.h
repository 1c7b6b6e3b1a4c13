// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
struct xcb_connection_t;
#endif

// How the window reaches the screen when the user has told Qt nothing. Every window of the
// program draws in raster, but Qt 6.4's Wayland plugin loads EGL and Mesa's driver at the first
// window, because it draws its own window frame only where a GL client buffer integration works.
// So Qt draws no frame: the compositor draws it where it offers server-side frames, the desktop's
// X server (XWayland) where it offers none, and a compositor with neither shows the window bare.
enum class QtPlatform {
    Default,           // Qt's own choice: X11, or no display at all
    WaylandRasterOnly, // Wayland, without a GL client buffer integration
    X11,               // X11 through the desktop's X server, although a Wayland display is there
};

QtPlatform platformFor(bool waylandReachable, bool compositorDrawsFrames, bool x11Reachable);

// Whether Qt will find a display, asked before Qt starts: without one Qt aborts with a long plugin
// report, where one line says more. A platform chosen by name (`-platform NAME`, `--platform NAME`
// or QT_QPA_PLATFORM) is Qt's business, and so is a client buffer integration the user names
// (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION).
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
    // Tells Qt, before it starts, the platform reachable() chose.
    void choosePlatform() const;
    void release();

    // The line the program ends with when reachable() is false.
    static void reportMissing();

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
private:
    bool x11Reachable();

    QtPlatform m_platform = QtPlatform::Default;
    xcb_connection_t *m_connection = nullptr;
#endif
};
