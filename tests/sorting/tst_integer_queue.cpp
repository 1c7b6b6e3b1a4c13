// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/integer_queue.h"

#include <QStringList>
#include <QTest>

// A single table drives the whole test; each row gets a queue of its own, so no row inherits
// entries from another.
class TestIntegerQueue : public QObject {
    Q_OBJECT

private slots:
    void operationsInOrder_data();
    void operationsInOrder();
};

// Each row runs a script on a new queue: "+N" enqueues N, "-" dequeues and writes the result,
// "?" writes "empty" or "held", "#" writes Count.
void TestIntegerQueue::operationsInOrder_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("output");
    // What must still be queued after the script, oldest first.
    QTest::addColumn<QList<int>>("remaining");

    // Dequeue on an empty queue returns -1 and leaves Count at 0. The scripts enqueue only
    // positive numbers, so a written -1 can only mean empty.
    QTest::newRow("new queue is empty") << 500 << "? - ? #"
                                        << "empty -1 empty 0" << QList<int>{};
    QTest::newRow("first in, first out") << 500 << "+1 +100 ? - - ?"
                                         << "held 1 100 empty" << QList<int>{};
    QTest::newRow("interleaved keeps arrival order") << 500 << "+11 +22 - +33 - -"
                                                     << "11 22 33" << QList<int>{};
    // With three places taken, +4 is dropped without disturbing the others: Count stays 3, the
    // next value out is 1, and 2 and 3 remain.
    QTest::newRow("full queue drops the new value") << 3 << "+1 +2 +3 +4 # -"
                                                    << "3 1" << QList<int>{2, 3};
    // The dequeue of 1 frees one place, which 3 takes; 4 then finds the queue full again, so 2 and
    // 3 come out.
    QTest::newRow("room again after a dequeue") << 2 << "+1 +2 - +3 +4 # - -"
                                                << "1 2 2 3" << QList<int>{};
    QTest::newRow("capacity 0 holds nothing") << 0 << "+5 +6 ? # -"
                                              << "empty 0 -1" << QList<int>{};
    QTest::newRow("negative capacity holds nothing") << -1 << "+5 ? # -"
                                                     << "empty 0 -1" << QList<int>{};
    QTest::newRow("emptied queue yields -1 from then on") << 4 << "+7 +8 - - - - # ?"
                                                          << "7 8 -1 -1 0 empty" << QList<int>{};
    // Dequeuing 1 and 2 brings 3 to the front, and 6 joins behind 5, leaving four entries.
    QTest::newRow("entries left behind keep their order") << 500 << "+1 +2 +3 +4 +5 - - +6 #"
                                                          << "1 2 4" << QList<int>{3, 4, 5, 6};
}

void TestIntegerQueue::operationsInOrder()
{
    QFETCH(int, capacity);
    QFETCH(QString, script);
    QFETCH(QString, output);
    QFETCH(QList<int>, remaining);

    TIntegerQueue queue(capacity);
    // Taken before the first operation, to compare with the address after the last one.
    const std::int32_t *storage = queue.Items.data();
    QStringList written;
    for (const QString &operation : script.split(u' ')) {
        if (operation.startsWith(u'+'))
            queue.Enqueue(operation.mid(1).toInt());
        else if (operation == u"-")
            written << QString::number(queue.Dequeue());
        else if (operation == u"?")
            written << (queue.IsEmpty() ? QStringLiteral("empty") : QStringLiteral("held"));
        else if (operation == u"#")
            written << QString::number(queue.Count);
        else
            QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));
    }

    QCOMPARE(written.join(u' '), output);
    // The oldest entry is expected at index 1, even after dequeues: in the last row 3, 4, 5, 6
    // must lie at indices 1 to 4. Index 0 is not part of the queue, and Items needs that element
    // even at capacity 0 for begin() + 1 to be valid.
    QCOMPARE(QList<int>(queue.Items.begin() + 1, queue.Items.begin() + 1 + queue.Count), remaining);
    // A negative capacity counts as 0.
    QCOMPARE(queue.capacity(), std::max(capacity, 0));
    QCOMPARE(queue.Items.data(), storage); // never allocated again
}

// The queue needs no event loop, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestIntegerQueue)
#include "tst_integer_queue.moc"
