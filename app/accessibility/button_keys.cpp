// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/button_keys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Hands Return and Enter to its button as Space, so that the button's own handling of Space
// decides what a press, a repeat and a release do.
class ReturnAsSpace : public QObject {
public:
    explicit ReturnAsSpace(QAbstractButton *button) : QObject(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers(), QStringLiteral(" "),
                        key->isAutoRepeat(), static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(watched, &space);
        // A Space the button ignores leaves the key to go where it went before.
        return space.isAccepted();
    }
};

} // namespace

void pressWithReturnAndEnter(std::initializer_list<QAbstractButton *> buttons)
{
    for (QAbstractButton *button : buttons)
        new ReturnAsSpace(button);
}
