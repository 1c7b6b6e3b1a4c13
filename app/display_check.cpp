// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/display_check.h"

#include <cstdio>

QtPlatform platformFor(bool waylandReachable, bool compositorDrawsFrames, bool x11Reachable)
{
    if (!waylandReachable)
        return QtPlatform::Default;
    if (compositorDrawsFrames || !x11Reachable)
        return QtPlatform::WaylandRasterOnly;
    return QtPlatform::X11;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <cstring>

namespace {

// Answers whether a display is at hand by trying a named platform, then a Wayland socket, then an
// X server, and stops at the first that holds. The X connection is thus opened only when the other
// two fail, and it alone outlives the check, in m_connection until release(). On the other
// platforms the answer is fixed and nothing is held.
const char *variable(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

struct WaylandOffer {
    bool reachable = false;
    bool drawsFrames = false;
};

// The compositor's globals, over a connection of the check's own that ends before Qt makes its own.
WaylandOffer askWayland()
{
    const char *name = variable("WAYLAND_DISPLAY");
    // Without a runtime folder libwayland would say so on stderr before failing.
    if (name == nullptr || (name[0] != '/' && variable("XDG_RUNTIME_DIR") == nullptr))
        return {};
    wl_display *display = wl_display_connect(nullptr);
    if (display == nullptr)
        return {};
    WaylandOffer offer;
    static const wl_registry_listener listener = {
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                static_cast<WaylandOffer *>(data)->drawsFrames = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offer);
    offer.reachable = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offer;
}

// A platform named as Qt reads it, by `-platform NAME` (or `--platform NAME`) or QT_QPA_PLATFORM.
bool platformChosen(int argc, char *argv[])
{
    // The bound leaves out a last argument, which has no name after it.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return variable("QT_QPA_PLATFORM") != nullptr;
}

// Qt says twice, at the first window, that it found no client buffer integration of that name:
// the one the program asked for on purpose.
QtMessageHandler qtHandler = nullptr;
void withoutIntegrationWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
        (message.startsWith(QLatin1String("Failed to load client buffer integration:")) ||
         message.startsWith(QLatin1String("Available client buffer integrations:"))))
        return;
    qtHandler(type, context, message);
}

} // namespace

bool DisplayCheck::reachable(int argc, char *argv[])
{
    if (platformChosen(argc, argv))
        return true;
    const WaylandOffer wayland = askWayland();
    // X11 is asked only where it may serve: without Wayland, or beside a compositor that leaves the
    // frame to its clients.
    const bool x11 = (!wayland.reachable || !wayland.drawsFrames) && x11Reachable();
    if (variable("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") == nullptr)
        m_platform = platformFor(wayland.reachable, wayland.drawsFrames, x11);
    return wayland.reachable || x11;
}

void DisplayCheck::choosePlatform() const
{
    switch (m_platform) {
    case QtPlatform::Default:
        break;
    case QtPlatform::WaylandRasterOnly:
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
        qtHandler = qInstallMessageHandler(withoutIntegrationWarnings);
        break;
    case QtPlatform::X11:
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    }
}

bool DisplayCheck::x11Reachable()
{
    if (variable("DISPLAY") == nullptr)
        return false;
    // xcb returns an object even on failure, and that too must be disconnected, so it is kept for
    // release().
    m_connection = xcb_connect(nullptr, nullptr);
    return xcb_connection_has_error(m_connection) == 0;
}

void DisplayCheck::release()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
    // Lets the destructor call this again after an explicit release.
    m_connection = nullptr;
}
#else
// Windows and macOS always have their one desktop.
bool DisplayCheck::reachable(int, char *[])
{
    return true;
}

void DisplayCheck::choosePlatform() const {}

void DisplayCheck::release() {}
#endif

void DisplayCheck::reportMissing()
{
    std::fputs("tavoline: no display found (no X11 or Wayland display server is reachable); "
               "start it from a desktop session, or headless with: xvfb-run -a tavoline\n",
               stderr);
}
