// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QSpinBox>

// What the field made of what the user last typed.
struct SizeEntry {
    // As typed, a refused key included; empty when nothing was typed since the last entry was taken.
    QString typed;
    // The field refused the last key, so the field kept `kept` rather than `typed`.
    bool refused = false;
    // The number the field kept, without blanks, a plus sign or leading zeros; empty if none.
    QString kept;
    // That number lay beyond a limit, and the value was held to it.
    enum class Held { No, AtMinimum, AtMaximum } held = Held::No;
    int value = 0;
};

// A spin box that takes any typed whole number and holds it to its limits, where QSpinBox would
// drop the key that leads past the maximum and keep the old value for a number below the minimum.
class BoundedSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit BoundedSpinBox(QWidget *parent = nullptr);

    // What the user last typed and what the field made of it; empty once taken, until the next key.
    SizeEntry takeEntry();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;

private:
    // Since the entry was last taken: the field's text as last edited, and the keys it refused.
    QString m_edited;
    mutable QString m_refused;
    mutable QString m_lastValid;
    mutable bool m_anyTyped = false;
};
