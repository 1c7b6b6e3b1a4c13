#include "app/main_window.h"
#include "app/qt_translation.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a long plugin report when it finds no display; one line says more.
bool displayReachable()
{
    const auto isSet = [](const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayReachable()) {
        std::fputs("tavoline: no display found (DISPLAY is not set); start it from a desktop session, "
                   "or headless with: xvfb-run -a tavoline\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication::setApplicationName(QStringLiteral("Tavoline"));
    QApplication::setApplicationVersion(QStringLiteral(TAVOLINE_VERSION));
    // Wayland desktops find the window's desktop entry, and so its name and icon, by this name; X11
    // ones by the application name in WM_CLASS, which the entry names as StartupWMClass.
    QApplication::setDesktopFileName(QStringLiteral(TAVOLINE_APP_ID));
    QApplication application(argc, argv);
    installQtGermanTranslation(application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavoline.png")));
    TForm1 window;
    window.show();
    return application.exec();
}
