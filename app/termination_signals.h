// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QObject>

#include <array>
#include <csignal>

class QSocketNotifier;

// While it lives, SIGTERM and SIGINT end the event loop as closing the window does, so that the
// program ends with status 0 and tears its window down in order. The handler only writes to a pipe;
// the loop reads it and quits.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
private:
    static constexpr std::array handled{SIGTERM, SIGINT};

    std::array<int, 2> m_pipe{-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    std::array<struct sigaction, handled.size()> m_previous{};
#endif
};
