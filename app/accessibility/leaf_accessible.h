// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

// An object without a widget and without children, inside the widget that lists it.
class LeafAccessible : public QAccessibleInterface {
public:
    explicit LeafAccessible(QWidget *parent) : m_parent(parent) {}

    bool isValid() const override { return !m_parent.isNull(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_parent ? QAccessible::queryAccessibleInterface(m_parent) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

private:
    QPointer<QWidget> m_parent;
};
