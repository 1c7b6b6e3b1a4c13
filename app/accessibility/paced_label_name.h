// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <QAccessible>
#include <QObject>
#include <QTimer>

#include <chrono>

class QLabel;

// Keeps a label's accessible name equal to its text while a screen reader listens, but tells it of
// a change at most once per gap: the first change at once, then the text as it stands at the end of
// each gap in which it changed, so the last text always arrives. Qt tells of every new text of a
// label without a name of its own; Label1's counts change with every 10-ms tick, and a hundred
// name changes a second keep the screen reader and the bus busy for nothing anyone can follow.
// What the label shows is never touched.
class PacedLabelName : public QObject, public QAccessible::ActivationObserver {
public:
    static constexpr std::chrono::milliseconds Gap{500};

    explicit PacedLabelName(QLabel *label, std::chrono::milliseconds gap = Gap);
    ~PacedLabelName() override;
    PacedLabelName(const PacedLabelName &) = delete;
    PacedLabelName &operator=(const PacedLabelName &) = delete;

    // After every change of the label's text; does nothing while no screen reader listens.
    void textChanged();

    void accessibilityActiveChanged(bool active) override;

private:
    void tell();
    void gapEnded();

    QLabel *m_label;
    QTimer m_gap{this};
    bool m_changedInGap = false;
};

// Gives `label` a PacedLabelName of its own, a child of the label.
void paceAccessibleName(QLabel *label);
// After every change of the text of a label handed to paceAccessibleName.
void labelTextChanged(QLabel *label);
