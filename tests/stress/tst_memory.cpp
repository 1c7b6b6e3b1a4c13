// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// A thousand presses of "Start / Neu" through the real window, across every mode, leave nothing
// behind: the live heap, the resident memory and what the window holds stay as they were after
// the warm-up. In the sanitizer build LeakSanitizer checks at exit that nothing was lost either.
#include "app/main_window.h"
#include "memory_use.h"
#include "sorting/random_values.h"
#include "window_invariants.h"
#include "window_support.h"

#include <QApplication>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace test;

namespace {

// Every row of the mode table: every item of ComboBox1, the separator line among them, and none
// selected (Mode 0); item 0, selected at start, comes last so that the first choice is a change.
std::vector<ModeRow> comboChoices()
{
    std::vector<ModeRow> rows = modeTable();
    std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    return rows;
}
const std::vector<ModeRow> ComboChoices = comboChoices();
constexpr int PressesPerMode = 5;
const int PressesPerCycle = static_cast<int>(ComboChoices.size()) * PressesPerMode;
// Five whole cycles fill Qt's caches (fonts, glyphs, the combo box's list) and give every panel
// the sizes it takes; the measured part then runs whole cycles, so both samples are taken at the
// same point of a cycle.
const int WarmUpPresses = 5 * PressesPerCycle;
constexpr int AllPresses = 1000;

// Measured, the live heap moves by at most a few hundred bytes between the two samples (Qt's
// events and timers come and go); a leak of one 100-byte block per press over the 800 measured
// presses would add 80,000 bytes.
constexpr std::int64_t HeapGrowthBound = 4096;
// Resident memory moves by whole pages and holds what the allocator keeps for reuse; measured, it
// does not move at all after the warm-up, and this bound still catches a leak of 1.3 KB per press
// or a leaked picture (710 x 360 x 4 bytes) in any one press. Under AddressSanitizer it says
// nothing about our code: freed blocks wait in a quarantine of up to 256 MB and the sanitizer
// keeps every new allocation stack, so there the exact heap count stands alone.
[[maybe_unused]] constexpr std::int64_t ResidentGrowthBound = std::int64_t{1024} * 1024;

// Qt spreads the copy of a large picture onto the window over its global thread pool, and every
// thread the pool starts keeps about 14 KB of heap as long as it lives. How many threads the
// warm-up leaves depends on how busy the processors are (a segment waiting for a busy thread gets
// a new one): with both cores loaded the measured part often started one to three more, 13,648 to
// 42,064 bytes. So the pool starts all its threads before anything is measured and keeps them.
void startEveryPoolThread()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1); // holds only for threads started from now on
    const int threads = pool->maxThreadCount();
    QSemaphore running;
    QSemaphore release;
    // Each task holds its thread until all have started, so that none can take a second task.
    for (int i = 0; i < threads; ++i)
        pool->start([&running, &release] {
            running.release();
            release.acquire();
        });
    running.acquire(threads);
    release.release(threads);
    // Not waitForDone(), which would end the threads.
    QTRY_COMPARE(pool->activeThreadCount(), 0);
}

struct Holdings {
    std::int64_t heap = 0;
    std::int64_t resident = 0;
    int objectsUnderWindow = 0;
    int widgets = 0;
    qsizetype pictureBytes = 0;
};

} // namespace

class TestMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void thousandStartsLeaveMemoryFlat();

private:
    // Presses "Start / Neu" until `until` presses in all, changing the mode every PressesPerMode
    // presses (a change presses it once itself), with one "Einzelschritt" after each press.
    void pressStartInEveryMode(int until);
    Holdings holdings() const;

    std::unique_ptr<TForm1> window;
    std::unique_ptr<WindowWatch> watch;
    int presses = 0;
    std::size_t choice = 0;
};

void TestMemory::initTestCase()
{
#if !defined(TAVOLINE_ADDRESS_SANITIZER)
    // Blocks in glibc's per-thread cache count as in use, which makes the live heap wander by
    // kilobytes; without the cache it is exact.
    QVERIFY2(qgetenv("GLIBC_TUNABLES").contains("glibc.malloc.tcache_count=0"),
             "run with GLIBC_TUNABLES=glibc.malloc.tcache_count=0 (ctest sets it)");
#endif
    QCOMPARE(AllPresses % PressesPerCycle, 0);
    startEveryPoolThread();
}

void TestMemory::init()
{
    setTickSource({});
    window = std::make_unique<TForm1>();
    watch = std::make_unique<WindowWatch>();
    connect(window->Button1, &QPushButton::clicked, this, [this] { ++presses; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(!window->Timer2->isActive());
    // The statistics text is rewritten at every step.
    QTest::mouseClick(window->CheckBox1, Qt::LeftButton);
    QVERIFY(window->CheckBox1->isChecked());
    presses = 0;
    choice = 0;
}

void TestMemory::cleanup()
{
    watch.reset();
    window.reset();
}

void TestMemory::pressStartInEveryMode(int until)
{
    while (presses < until) {
        if (presses % PressesPerMode == 0) {
            const ModeRow &row = ComboChoices[choice++ % ComboChoices.size()];
            const int pressesBefore = presses;
            window->ComboBox1->setCurrentIndex(row.item);
            QCOMPARE(Mode, row.mode);
            QCOMPARE(presses, pressesBefore + 1);
        } else {
            QTest::mouseClick(window->Button1, Qt::LeftButton);
        }
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        const QString broken = watch->brokenRule(presses % PressesPerCycle == 0);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
    }
}

Holdings TestMemory::holdings() const
{
    Holdings now;
    now.heap = liveHeapBytes();
    now.resident = residentBytes();
    now.objectsUnderWindow = static_cast<int>(window->findChildren<QObject *>().size());
    now.widgets = static_cast<int>(QApplication::allWidgets().size());
    for (const Visualiser sort : AllVisualisers)
        now.pictureBytes += visualiserOf(sort)->Panel->picture().sizeInBytes();
    return now;
}

void TestMemory::thousandStartsLeaveMemoryFlat()
{
    pressStartInEveryMode(WarmUpPresses);
    QVERIFY(!QTest::currentTestFailed());
    const Holdings warm = holdings();
    pressStartInEveryMode(AllPresses);
    QVERIFY(!QTest::currentTestFailed());
    const Holdings end = holdings();
    qInfo("%d presses; after %d: heap %lld B, resident %lld B; at the end: heap %lld B (%+lld), "
          "resident %lld B (%+lld); %d objects under the window, %d widgets, pictures %lld B",
          presses, WarmUpPresses, static_cast<long long>(warm.heap), static_cast<long long>(warm.resident),
          static_cast<long long>(end.heap), static_cast<long long>(end.heap - warm.heap),
          static_cast<long long>(end.resident), static_cast<long long>(end.resident - warm.resident),
          end.objectsUnderWindow, end.widgets, static_cast<long long>(end.pictureBytes));

    QCOMPARE(presses, AllPresses);
    QCOMPARE(end.objectsUnderWindow, warm.objectsUnderWindow);
    QCOMPARE(end.widgets, warm.widgets);
    QCOMPARE(end.pictureBytes, warm.pictureBytes);
    // Three panels' pictures at the most: no picture outgrows its panel.
    QVERIFY(end.pictureBytes <= qsizetype{3} * PanelWidth * PanelHeight * 4);
    QVERIFY2(end.heap - warm.heap <= HeapGrowthBound,
             qPrintable(QStringLiteral("the live heap grew by %1 bytes").arg(end.heap - warm.heap)));
    QVERIFY(warm.resident > 0);
#if !defined(TAVOLINE_ADDRESS_SANITIZER)
    QVERIFY2(
        end.resident - warm.resident <= ResidentGrowthBound,
        qPrintable(QStringLiteral("resident memory grew by %1 bytes").arg(end.resident - warm.resident)));
#endif
}

QTEST_MAIN(TestMemory)
#include "tst_memory.moc"
