// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QString;

// While the field of the editable `combo` shows an item whose list entry has a text of its own for
// screen readers (Qt::AccessibleTextRole), a screen reader reads that text from the field: its
// text and caret, and the changes of it that it is told of, so that arrowing onto the separator
// line says "Trennlinie", not "39 dash characters". Typed text reads as typed; what the field
// shows is never touched. Needed before the screen reader first asks for the field; with no
// assistive technology active nothing runs.
void readFieldByItemsAccessibleText(QComboBox *combo);

// What a screen reader hears for `text` in `combo`: the accessible text of the item with exactly
// that text, if it has one, else the text itself.
QString accessibleItemText(const QComboBox *combo, const QString &text);

// Qt selects a field's whole text by itself: as the focus comes to it by Tab, and in a spin box with
// each step. A screen reader that hears of that selection keeps its own copy and says the text is
// "nicht mehr ausgewählt" as soon as the next item or key takes it away, which nobody asked for; so
// it is told of no selection until the user changes it. On the screen the selection stays. The
// combo box handed to readFieldByItemsAccessibleText is handled so, and a spin box with its `field`
// from now on.
void tellNoSelectionOfItsOwn(QAbstractSpinBox *spinBox, QLineEdit *field);

// Lives while a spin box handed to tellNoSelectionOfItsOwn steps. The value's change tells the new
// value: the caret's move to the new text's end is not told, which Orca would read out once more.
class SpinBoxStep {
public:
    explicit SpinBoxStep(QAbstractSpinBox *spinBox);
    ~SpinBoxStep();
    SpinBoxStep(const SpinBoxStep &) = delete;
    SpinBoxStep &operator=(const SpinBoxStep &) = delete;
};
