// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

// Helpers for the step machines' tests of what their last step decided.

#include "test_support.h"

#include <QString>
#include <QTest>

#include <type_traits>

namespace test {

// A position and the value a step read there, as the tests write the steps' records: "2:10".
inline QString positionValue(int position, int value)
{
    return QStringLiteral("%1:%2").arg(position).arg(value);
}

// The rows of a step machine's record around Init: Init clears the last step's record and starts
// the run, whose trace values `finishingStep` steps finish; `beforeInit` is the record of a step
// before the first Init.
inline void recordAroundInitRows(const QString &beforeInit, int finishingStep)
{
    QTest::addColumn<bool>("initFirst");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("initAfter");
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("started");

    QTest::newRow("created") << false << 0 << false << "none" << false;
    QTest::newRow("a step before the first Init") << false << 1 << false << beforeInit << false;
    QTest::newRow("Init") << true << 0 << false << "none" << true;
    QTest::newRow("Init after three steps") << true << 3 << true << "none" << true;
    QTest::newRow("Init after the finished run") << true << finishingStep << true << "none" << true;
}

// Replays one of those rows on the trace values, writing the record with `recordText`.
template <typename Sorter, typename RecordText>
void checkRecordAroundInit(Sorter &sorter, const QVector<int> &values, RecordText recordText)
{
    QFETCH(bool, initFirst);
    QFETCH(int, steps);
    QFETCH(bool, initAfter);
    QFETCH(QString, record);
    QFETCH(bool, started);

    // The queue outlives a quicksort, and only its absence says that no run has started.
    if constexpr (std::is_base_of_v<TQuicksort, Sorter>)
        Queue.reset();
    if (initFirst)
        initWith(sorter, values);
    for (int i = 0; i < steps; ++i)
        sorter.Step();
    if (initAfter) {
        QVERIFY(sorter.LastStep().kind != Sorter::StepRecord::Kind::None);
        initWith(sorter, values);
    }

    QCOMPARE(recordText(sorter.LastStep()), record);
    QCOMPARE(sorter.Started(), started);
}

} // namespace test
