// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QSpinBox>

// A spin box that takes any typed whole number and holds it to its limits, where QSpinBox would
// drop the key that leads past the maximum and keep the old value for a number below the minimum.
class BoundedSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit BoundedSpinBox(QWidget *parent = nullptr);

    // What the user last typed into the field, a refused entry included, as typed; empty once
    // taken until the next key.
    QString takeTyped();

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;

private:
    mutable QString m_typed;
};
