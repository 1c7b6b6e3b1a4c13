// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/bounded_spin_box.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

const QRegularExpression &wholeNumber()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)0*(\\d+)\\s*$"));
    return pattern;
}

} // namespace

BoundedSpinBox::BoundedSpinBox(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) { m_typed = text; });
}

QString BoundedSpinBox::takeTyped()
{
    return std::exchange(m_typed, QString());
}

// Every whole number counts, however far out of range: the value it gives is held to the limits.
// A lone sign or an empty field is still being typed; anything else is refused, so the field
// keeps its last number.
QValidator::State BoundedSpinBox::validate(QString &input, int &) const
{
    if (wholeNumber().match(input).hasMatch())
        return QValidator::Acceptable;
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("+"))
        return QValidator::Intermediate;
    // Refused, so the field never shows it; a screen reader is told what became of it.
    m_typed = input;
    return QValidator::Invalid;
}

int BoundedSpinBox::valueFromText(const QString &text) const
{
    const QRegularExpressionMatch match = wholeNumber().match(text);
    if (!match.hasMatch())
        return value();
    const bool negative = match.captured(1) == QLatin1String("-");
    // More digits than any limit has: the number lies beyond the limit on its side, whatever it is.
    const QString digits = match.captured(2);
    if (digits.size() > 9)
        return negative ? minimum() : maximum();
    return std::clamp(negative ? -digits.toInt() : digits.toInt(), minimum(), maximum());
}

// An unfinished entry (an empty field, a lone sign) gives way to the value in force.
void BoundedSpinBox::fixup(QString &input) const
{
    input = textFromValue(value());
}
