// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>

#include <array>

class QWidget;

// The notifications that speak what the sorts do, each an object of its own: Orca reads a
// notification's text when it comes to its event, so a text must stay until then, and two events
// of one object that both reach Orca with the newer text are dropped as duplicates. Each new
// utterance takes the object that has been quiet longest. They are the window's last children.
class NotificationRing {
public:
    static constexpr int Size = 8;

    explicit NotificationRing(QWidget *window);
    ~NotificationRing();
    NotificationRing(const NotificationRing &) = delete;
    NotificationRing &operator=(const NotificationRing &) = delete;

    void show(const QString &text);
    QAccessibleInterface *at(int index) const;
    int indexOf(const QAccessibleInterface *notification) const;

private:
    std::array<QAccessible::Id, Size> m_ids{};
    int m_next = 0;
};
