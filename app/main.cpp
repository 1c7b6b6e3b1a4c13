// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/display_check.h"
#include "app/main_window.h"
#include "app/qt_translation.h"
#include "app/termination_signals.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>

int main(int argc, char *argv[])
{
    DisplayCheck displayCheck;
    if (!displayCheck.reachable(argc, argv)) {
        DisplayCheck::reportMissing();
        return EXIT_FAILURE;
    }
    displayCheck.choosePlatform();
    QApplication::setApplicationName(QStringLiteral("Tavoline"));
    QApplication::setApplicationVersion(QStringLiteral(TAVOLINE_VERSION));
    // Wayland desktops find the window's desktop entry, and so its name and icon, by this name; X11
    // ones by the application name in WM_CLASS, which the entry names as StartupWMClass.
    QApplication::setDesktopFileName(QStringLiteral(TAVOLINE_APP_ID));
    QApplication application(argc, argv);
    displayCheck.release();
    const TerminationSignals terminationSignals;
    installQtGermanTranslation(application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavoline.png")));
    TForm1 window;
    window.show();
    return application.exec();
}
