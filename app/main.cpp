// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"
#include "app/qt_translation.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <string>

namespace {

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
    const std::string path = display[0] == '/' ? std::string(display) : std::string(runtime) + '/' + display;
    sockaddr_un address{};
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

// The check's connection stays open until Qt holds its own: an X server that resets when its last
// client leaves (Xvfb, xvfb-run) would otherwise reset under Qt's connection as it is made, and
// drop it.
class DisplayCheck {
public:
    DisplayCheck() = default;
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;
    ~DisplayCheck() { release(); }

    bool x11Reachable()
    {
        if (variable("DISPLAY") == nullptr)
            return false;
        m_connection = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(m_connection) == 0;
    }
    void release()
    {
        if (m_connection != nullptr)
            xcb_disconnect(m_connection);
        m_connection = nullptr;
    }

private:
    xcb_connection_t *m_connection = nullptr;
};

// A platform named as Qt reads it, by `-platform NAME` (or `--platform NAME`) or QT_QPA_PLATFORM.
bool platformChosen(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return variable("QT_QPA_PLATFORM") != nullptr;
}

// Without a display server Qt aborts with a long plugin report; one line says more. A platform
// chosen by name is Qt's business.
bool displayReachable(DisplayCheck &check, int argc, char *argv[])
{
    return platformChosen(argc, argv) || waylandReachable() || check.x11Reachable();
}

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char signalled = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &signalled, 1);
}

// SIGTERM and SIGINT end the event loop as closing the window does, so that the program ends with
// status 0 and tears its window down in order. The handler only writes to a pipe; the loop reads it.
void quitOnTerminationSignals(QApplication &application)
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char signalled = 0;
        while (::read(signalPipe[0], &signalled, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace
#else
namespace {

// Windows and macOS always have their one desktop.
struct DisplayCheck {
    void release() {}
};

bool displayReachable(DisplayCheck &, int, char *[])
{
    return true;
}

void quitOnTerminationSignals(QApplication &) {}

} // namespace
#endif

int main(int argc, char *argv[])
{
    DisplayCheck displayCheck;
    if (!displayReachable(displayCheck, argc, argv)) {
        std::fputs("tavoline: no display found (no X11 or Wayland display server is reachable); "
                   "start it from a desktop session, or headless with: xvfb-run -a tavoline\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication::setApplicationName(QStringLiteral("Tavoline"));
    QApplication::setApplicationVersion(QStringLiteral(TAVOLINE_VERSION));
    // Wayland desktops find the window's desktop entry, and so its name and icon, by this name; X11
    // ones by the application name in WM_CLASS, which the entry names as StartupWMClass.
    QApplication::setDesktopFileName(QStringLiteral(TAVOLINE_APP_ID));
    QApplication application(argc, argv);
    displayCheck.release();
    quitOnTerminationSignals(application);
    installQtGermanTranslation(application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavoline.png")));
    TForm1 window;
    window.show();
    return application.exec();
}
