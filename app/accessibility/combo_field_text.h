// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

class QComboBox;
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
