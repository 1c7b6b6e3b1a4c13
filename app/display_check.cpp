// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/display_check.h"

#include <cstdio>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

bool waylandReachable()
{
    const char *display = variable("WAYLAND_DISPLAY");
    const char *runtime = variable("XDG_RUNTIME_DIR");
    if (display == nullptr || (display[0] != '/' && runtime == nullptr))
        return false;
    // "wayland-0" with "/run/user/1000" gives "/run/user/1000/wayland-0"; an absolute name is used
    // as it is.
    const std::string path = display[0] == '/' ? std::string(display) : std::string(runtime) + '/' + display;
    sockaddr_un address{};
    // Equal length is refused too, as the terminating zero copied below needs a byte.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected =
        ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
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

} // namespace

bool DisplayCheck::reachable(int argc, char *argv[])
{
    return platformChosen(argc, argv) || waylandReachable() || x11Reachable();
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

void DisplayCheck::release() {}
#endif

void DisplayCheck::reportMissing()
{
    std::fputs("tavoline: no display found (no X11 or Wayland display server is reachable); "
               "start it from a desktop session, or headless with: xvfb-run -a tavoline\n",
               stderr);
}
