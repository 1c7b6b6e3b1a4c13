// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/paced_label_name.h"

#include <QLabel>

PacedLabelName::PacedLabelName(QLabel *label, std::chrono::milliseconds gap) : QObject(label), m_label(label)
{
    m_gap.setSingleShot(true);
    m_gap.setInterval(gap);
    connect(&m_gap, &QTimer::timeout, this, &PacedLabelName::gapEnded);
    QAccessible::installActivationObserver(this);
}

PacedLabelName::~PacedLabelName()
{
    QAccessible::removeActivationObserver(this);
}

void PacedLabelName::textChanged()
{
    if (!QAccessible::isActive())
        return;
    if (m_gap.isActive())
        m_changedInGap = true;
    else
        tell();
}

// Without a screen reader the label goes back to Qt's own name, its text, so that none is left
// behind for the next one.
void PacedLabelName::accessibilityActiveChanged(bool active)
{
    if (active)
        return;
    m_gap.stop();
    m_changedInGap = false;
    m_label->setAccessibleName(QString());
}

// A gap starts only with a change told: an unchanged text, as the empty label's on every tick with
// the counts off, costs nothing.
void PacedLabelName::tell()
{
    m_changedInGap = false;
    if (m_label->accessibleName() == m_label->text())
        return;
    m_label->setAccessibleName(m_label->text());
    m_gap.start();
}

void PacedLabelName::gapEnded()
{
    if (m_changedInGap)
        tell();
}

void paceAccessibleName(QLabel *label)
{
    new PacedLabelName(label);
}

void labelTextChanged(QLabel *label)
{
    if (!QAccessible::isActive())
        return;
    if (auto *paced = label->findChild<PacedLabelName *>(QString(), Qt::FindDirectChildrenOnly))
        paced->textChanged();
}
