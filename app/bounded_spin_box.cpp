// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/bounded_spin_box.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QRegularExpression &wholeNumber()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)0*(\\d+)\\s*$"));
    return pattern;
}

} // namespace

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
