// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/display_check.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <wayland-server.h>

#include <atomic>
#include <thread>

// What Qt is told before it starts, asked of a compositor of the test's own that offers only its
// registry, with or without server-side frames, and of an X server of its own; what the user set
// for Qt stays as it was.
class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void platformForCompositor_data();
    void platformForCompositor();
    void nothingReachable();

private:
    QProcess m_xServer;
    QByteArray m_xDisplay;
};

namespace {

// A compositor whose registry lists one global of the given interface, served on its own thread.
class RegistryOnlyCompositor {
public:
    RegistryOnlyCompositor(const QString &runtimeFolder, const char *interfaceName)
    {
        m_interface.name = interfaceName;
        m_interface.version = 1;
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.toLocal8Bit());
        m_display = wl_display_create();
        wl_display_add_socket(m_display, "tavoline-check");
        wl_global_create(m_display, &m_interface, 1, nullptr, [](wl_client *, void *, uint32_t, uint32_t) {});
        // Its loop looks every 20 ms whether to end: wl_display_terminate does not wake a loop that no
        // client has reached.
        m_thread = std::thread([this] {
            while (!m_ended) {
                wl_event_loop_dispatch(wl_display_get_event_loop(m_display), 20);
                wl_display_flush_clients(m_display);
            }
        });
    }
    RegistryOnlyCompositor(const RegistryOnlyCompositor &) = delete;
    RegistryOnlyCompositor &operator=(const RegistryOnlyCompositor &) = delete;
    ~RegistryOnlyCompositor()
    {
        m_ended = true;
        m_thread.join();
        wl_display_destroy(m_display);
    }

private:
    wl_interface m_interface{};
    wl_display *m_display = nullptr;
    std::atomic<bool> m_ended = false;
    std::thread m_thread;
};

} // namespace

void TestDisplayCheck::initTestCase()
{
    // The server chooses a free display and names it on stdout once it accepts connections.
    m_xServer.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QVERIFY2(m_xServer.waitForStarted(), "Xvfb does not start");
    while (!m_xServer.canReadLine() && m_xServer.waitForReadyRead(30000)) {
    }
    QVERIFY2(m_xServer.canReadLine(), "Xvfb names no display");
    m_xDisplay = ':' + m_xServer.readLine().trimmed();
}

void TestDisplayCheck::cleanupTestCase()
{
    m_xServer.terminate();
    m_xServer.waitForFinished();
}

void TestDisplayCheck::init()
{
    for (const char *name :
         {"QT_QPA_PLATFORM", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "DISPLAY", "WAYLAND_DISPLAY"})
        qunsetenv(name);
}

void TestDisplayCheck::platformForCompositor_data()
{
    QTest::addColumn<QByteArray>("global");
    QTest::addColumn<bool>("xServer");
    QTest::addColumn<QByteArray>("userPlatform");
    QTest::addColumn<QByteArray>("userIntegration");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("integration");

    const QByteArray frames("zxdg_decoration_manager_v1");
    const QByteArray noFrames("wl_seat");
    const QByteArray none = {};
    // Frames drawn by the compositor: Qt needs no EGL for frames of its own.
    QTest::newRow("server-side frames") << frames << true << none << none << none << QByteArray("none");
    // The desktop's X server frames the window where the compositor does not.
    QTest::newRow("client-side frames, an X server")
        << noFrames << true << none << none << QByteArray("xcb") << none;
    QTest::newRow("client-side frames, no X server")
        << noFrames << false << none << none << none << QByteArray("none");
    QTest::newRow("the user's client buffer integration")
        << frames << true << none << QByteArray("wayland-egl") << none << QByteArray("wayland-egl");
    QTest::newRow("the user's platform")
        << noFrames << true << QByteArray("wayland") << none << QByteArray("wayland") << none;
}

void TestDisplayCheck::platformForCompositor()
{
    QFETCH(QByteArray, global);
    QFETCH(bool, xServer);
    QFETCH(QByteArray, userPlatform);
    QFETCH(QByteArray, userIntegration);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, integration);
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    const RegistryOnlyCompositor compositor(runtime.path(), global.constData());
    qputenv("WAYLAND_DISPLAY", "tavoline-check");
    if (xServer)
        qputenv("DISPLAY", m_xDisplay);
    if (!userPlatform.isEmpty())
        qputenv("QT_QPA_PLATFORM", userPlatform);
    if (!userIntegration.isEmpty())
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", userIntegration);

    DisplayCheck check;
    char name[] = "tavoline";
    char *argv[] = {name, nullptr};
    QVERIFY(check.reachable(1, argv));
    check.choosePlatform();
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
    QCOMPARE(qgetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"), integration);
}

void TestDisplayCheck::nothingReachable()
{
    const QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", "no-compositor-here");
    DisplayCheck check;
    char name[] = "tavoline";
    char *argv[] = {name, nullptr};
    QVERIFY(!check.reachable(1, argv));
    check.choosePlatform();
    QVERIFY(qgetenv("QT_QPA_PLATFORM").isEmpty());
    QVERIFY(qgetenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION").isEmpty());
}

QTEST_APPLESS_MAIN(TestDisplayCheck)
#include "tst_display_check.moc"
