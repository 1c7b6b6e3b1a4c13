// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/notification_ring.h"

#include "app/accessibility/leaf_accessible.h"

#include <algorithm>

namespace {

// The text of a notification, as a label inside it: Orca says a notification's name, but shows on
// the braille display, and keeps in its history, only the labels inside it, and then only those
// whose text differs from the notification's name.
class NotificationText : public LeafAccessible {
public:
    NotificationText(QWidget *window, QAccessibleInterface *notification)
        : LeafAccessible(window), m_notification(notification)
    {
    }

    QAccessibleInterface *parent() const override { return m_notification; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessibleInterface *m_notification;
};

// Speaks, wherever the focus is: Orca presents a notification each time it is shown. It is no
// widget, so the window lists it among its last children. Its name stays empty, so that Orca says
// the role and then the text of its label, and shows that text in braille.
class ProgressNotification : public LeafAccessible {
public:
    explicit ProgressNotification(QWidget *window)
        : LeafAccessible(window),
          m_text(QAccessible::registerAccessibleInterface(new NotificationText(window, this)))
    {
    }
    ~ProgressNotification() override { QAccessible::deleteAccessibleInterface(m_text); }
    ProgressNotification(const ProgressNotification &) = delete;
    ProgressNotification &operator=(const ProgressNotification &) = delete;

    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(m_text) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }

    QString message;

private:
    QAccessible::Id m_text;
};

QString NotificationText::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? static_cast<const ProgressNotification *>(m_notification)->message
                                     : QString();
}

} // namespace

NotificationRing::NotificationRing(QWidget *window)
{
    std::generate(m_ids.begin(), m_ids.end(), [window] {
        return QAccessible::registerAccessibleInterface(new ProgressNotification(window));
    });
}

NotificationRing::~NotificationRing()
{
    for (const QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

void NotificationRing::show(const QString &text)
{
    auto *notification = static_cast<ProgressNotification *>(at(m_next));
    m_next = (m_next + 1) % Size;
    notification->message = text;
    QAccessibleEvent event(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

QAccessibleInterface *NotificationRing::at(int index) const
{
    return index >= 0 && index < Size ? QAccessible::accessibleInterface(m_ids[std::size_t(index)]) : nullptr;
}

int NotificationRing::indexOf(const QAccessibleInterface *notification) const
{
    for (int index = 0; index < Size; ++index)
        if (at(index) == notification)
            return index;
    return -1;
}
