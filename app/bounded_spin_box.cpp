// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/bounded_spin_box.h"

#include "app/accessibility/combo_field_text.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QRegularExpression &wholeNumber()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)0*(\\d+)\\s*$"));
    return pattern;
}

// A whole number as the field reads it: its text without blanks, plus sign or leading zeros, and
// whether it lies below or above the limits. Any number of digits counts.
struct Reading {
    QString number;
    int value = 0;
    SizeEntry::Held held = SizeEntry::Held::No;
};

std::optional<Reading> read(const QString &text, int minimum, int maximum)
{
    const QRegularExpressionMatch match = wholeNumber().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    const QString digits = match.captured(2);
    Reading reading;
    reading.number = negative && digits != QLatin1String("0") ? QLatin1Char('-') + digits : digits;
    // More digits than any limit has: the number lies beyond the limit on its side, whatever it is.
    const qlonglong number = digits.size() > 9 ? (negative ? qlonglong(minimum) - 1 : qlonglong(maximum) + 1)
                                               : reading.number.toLongLong();
    if (number < minimum)
        reading.held = SizeEntry::Held::AtMinimum;
    else if (number > maximum)
        reading.held = SizeEntry::Held::AtMaximum;
    reading.value = int(std::clamp<qlonglong>(number, minimum, maximum));
    return reading;
}

} // namespace

BoundedSpinBox::BoundedSpinBox(QWidget *parent) : QSpinBox(parent)
{
    tellNoSelectionOfItsOwn(this, lineEdit());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        m_edited = text;
        m_anyTyped = true;
    });
}

SizeEntry BoundedSpinBox::takeEntry()
{
    SizeEntry entry;
    const QString edited = std::exchange(m_edited, QString()).trimmed();
    const QString refused = std::exchange(m_refused, QString());
    m_lastValid = QString();
    if (!std::exchange(m_anyTyped, false))
        return entry;
    // Refused keys never reach the field: they are told after what it kept.
    entry.typed = edited + refused;
    entry.refused = !refused.isEmpty();
    entry.value = value();
    if (const std::optional<Reading> reading = read(edited, minimum(), maximum())) {
        entry.kept = reading->number;
        entry.held = reading->held;
    }
    return entry;
}

// Every whole number counts, however far out of range: the value it gives is held to the limits.
// A lone sign or an empty field is still being typed; anything else is refused, so the field
// keeps its last number.
QValidator::State BoundedSpinBox::validate(QString &input, int &) const
{
    if (wholeNumber().match(input).hasMatch()) {
        m_lastValid = input;
        return QValidator::Acceptable;
    }
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-") || trimmed == QLatin1String("+")) {
        m_lastValid = input;
        return QValidator::Intermediate;
    }
    // Refused, so the field never shows it; a screen reader is told what became of it: what the
    // key would have put into the field's text, which still holds what it last took.
    const QString shown = m_lastValid.isNull() ? textFromValue(value()) : m_lastValid;
    qsizetype before = 0;
    while (before < input.size() && before < shown.size() && input[before] == shown[before])
        ++before;
    qsizetype after = 0;
    while (after < input.size() - before && after < shown.size() - before &&
           input[input.size() - 1 - after] == shown[shown.size() - 1 - after])
        ++after;
    m_refused += input.mid(before, input.size() - before - after);
    m_anyTyped = true;
    return QValidator::Invalid;
}

int BoundedSpinBox::valueFromText(const QString &text) const
{
    const std::optional<Reading> reading = read(text, minimum(), maximum());
    return reading ? reading->value : value();
}

// An unfinished entry (an empty field, a lone sign) gives way to the value in force.
void BoundedSpinBox::fixup(QString &input) const
{
    input = textFromValue(value());
}

// An arrow key or button replaces the text as a whole.
void BoundedSpinBox::stepBy(int steps)
{
    const SpinBoxStep step(this);
    QSpinBox::stepBy(steps);
    m_lastValid = QString();
}
