// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/combo_field_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

QString accessibleItemText(const QComboBox *combo, const QString &text)
{
    const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const QString own = item < 0 ? QString() : combo->itemData(item, Qt::AccessibleTextRole).toString();
    return own.isEmpty() ? text : own;
}

namespace {

// The field's text as a screen reader reads it, and how its offsets stand to those of the shown
// text: in proportion, so that both ends and the order of the characters stay where they are, and
// a caret put at a spoken offset reads back at that offset.
class SpokenField {
public:
    SpokenField(const QComboBox *combo, const QLineEdit *field)
        : m_shown(field->text()), m_spoken(combo ? accessibleItemText(combo, m_shown) : m_shown)
    {
    }

    const QString &text() const { return m_spoken; }
    bool differs() const { return m_spoken != m_shown; }
    int spokenOffset(int shownOffset) const
    {
        return differs() ? int(qint64(shownOffset) * m_spoken.size() / m_shown.size()) : shownOffset;
    }
    int shownOffset(int spokenOffset) const
    {
        if (!differs())
            return spokenOffset;
        const qint64 scaled = qint64(spokenOffset) * m_shown.size();
        return int((scaled + m_spoken.size() - 1) / m_spoken.size());
    }

private:
    QString m_shown;
    QString m_spoken;
};

// The combo box's field, as Qt's own line edit interface presents it, but with the spoken text.
class ComboFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    ComboFieldAccessible(QLineEdit *field, QComboBox *combo)
        : QAccessibleWidget(field, QAccessible::EditableText), m_combo(combo)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return spoken().text();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        const SpokenField spokenText = spoken();
        *startOffset = spokenText.spokenOffset(field()->selectionStart());
        *endOffset = spokenText.spokenOffset(field()->selectionEnd());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const SpokenField spokenText = spoken();
        const int start = spokenText.shownOffset(startOffset);
        field()->setSelection(start, spokenText.shownOffset(endOffset) - start);
    }
    int cursorPosition() const override { return spoken().spokenOffset(field()->cursorPosition()); }
    void setCursorPosition(int position) override
    {
        field()->setCursorPosition(spoken().shownOffset(position));
    }
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString()
                                       : spoken().text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(spoken().text().size()); }
    // The caret's rectangle, centred on the caret, is the one place Qt tells where the text lies;
    // the other characters are measured from it.
    QRect characterRect(int offset) const override
    {
        const SpokenField spokenText = spoken();
        if (offset < 0 || offset >= spokenText.text().size())
            return {};
        const QString shown = field()->text();
        const int from = spokenText.shownOffset(offset);
        const int to = std::max(from + 1, spokenText.shownOffset(offset + 1));
        const int caret = field()->cursorPosition();
        const QRect caretRect = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field()->font());
        const auto advance = [&](int start, int end) {
            return start <= end ? metrics.horizontalAdvance(shown.mid(start, end - start))
                                : -metrics.horizontalAdvance(shown.mid(end, start - end));
        };
        const QRect rect(caretRect.center().x() + advance(caret, from), caretRect.y(), advance(from, to),
                         caretRect.height());
        return rect.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return spoken().spokenOffset(field()->cursorPositionAt(field()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        const SpokenField spokenText = spoken();
        const int start = spokenText.shownOffset(startOffset);
        const QString shown = field()->text();
        field()->setText(shown.left(start) + text + shown.mid(spokenText.shownOffset(endOffset)));
        field()->setCursorPosition(start + int(text.size()));
    }

private:
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }
    SpokenField spoken() const { return {m_combo, field()}; }

    QPointer<QComboBox> m_combo;
};

// An insertion or a removal told again with the spoken text, or none if that changes nothing.
template <typename Event, typename Spoken>
std::unique_ptr<QAccessibleTextCursorEvent> withOneText(const Event &event, QString (Event::*text)() const,
                                                        const Spoken &spokenIfWhole, bool offsetsDiffer)
{
    const QString spoken = spokenIfWhole(event.changePosition(), (event.*text)());
    if (spoken == (event.*text)() && !offsetsDiffer)
        return nullptr;
    return std::make_unique<Event>(event.object(), event.changePosition(), spoken);
}

// Qt tells a screen reader of the field's changes with the characters themselves, taken from the
// field, which no interface can change: these events are told again with the spoken text. Qt's one
// way between its widgets and its screen-reader bridge is its update handler (in the public header,
// documented as internal), which takes the bridge's place, so what is not told again goes on to the
// bridge unchanged. A table's model change would reach its interface twice on this way; the only
// table, the combo box's list, keeps its rows.
class SpokenFields : public QAccessible::ActivationObserver {
public:
    static SpokenFields &instance()
    {
        static SpokenFields fields;
        return fields;
    }
    ~SpokenFields() override { QAccessible::removeActivationObserver(this); }
    SpokenFields(const SpokenFields &) = delete;
    SpokenFields &operator=(const SpokenFields &) = delete;

    void watch(QComboBox *combo)
    {
        std::erase_if(m_watched, [](const Watched &each) { return !each.field || !each.combo; });
        m_watched.push_back({combo->lineEdit(), combo});
    }
    QComboBox *comboOf(const QObject *field) const
    {
        const auto found = std::find_if(m_watched.begin(), m_watched.end(),
                                        [field](const Watched &each) { return each.field == field; });
        return found == m_watched.end() ? nullptr : found->combo.data();
    }

    void accessibilityActiveChanged(bool active) override { handleWhile(active); }

private:
    // The update handler is in place only while assistive technology is active.
    void handleWhile(bool active)
    {
        if (active == m_handling)
            return;
        m_handling = active;
        if (active)
            m_bridge = QAccessible::installUpdateHandler(handle);
        else
            QAccessible::installUpdateHandler(m_bridge);
    }

    SpokenFields()
    {
        QAccessible::installFactory(fieldInterface);
        QAccessible::installActivationObserver(this);
        handleWhile(QAccessible::isActive());
    }

    static QAccessibleInterface *fieldInterface(const QString &, QObject *object)
    {
        if (QComboBox *combo = instance().comboOf(object))
            return new ComboFieldAccessible(static_cast<QLineEdit *>(object), combo);
        return nullptr;
    }
    static void handle(QAccessibleEvent *event)
    {
        if (instance().unselectedByItself(event))
            return;
        const std::unique_ptr<QAccessibleEvent> spoken = withSpokenText(event);
        instance().forward(spoken ? spoken.get() : event);
    }
    static std::unique_ptr<QAccessibleEvent> withSpokenText(QAccessibleEvent *event);

    // Qt takes the selection away when the field loses the focus, and a screen reader then says
    // "Text ist nicht mehr ausgewählt." of a field the user has left: that change is not told. When
    // Up or Down replace a selected text, Orca 43 says it from its own copy of the selection as
    // soon as the caret moves, or "Selection deleted." at the removal if it heard of no unselecting
    // before, so that one still goes on.
    bool unselectedByItself(QAccessibleEvent *event) const
    {
        if (event->type() != QAccessible::TextSelectionChanged)
            return false;
        const auto watched = std::find_if(m_watched.begin(), m_watched.end(), [event](const Watched &each) {
            return each.field && each.field == event->object();
        });
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        const bool none =
            selection->selectionStart() < 0 || selection->selectionStart() == selection->selectionEnd();
        return watched != m_watched.end() && none && !watched->field->hasFocus();
    }

    void forward(QAccessibleEvent *event) const
    {
        if (m_bridge) {
            m_bridge(event);
            return;
        }
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(handle);
    }

    // The fields of the combo boxes handed over, each with its combo box.
    struct Watched {
        QPointer<QLineEdit> field;
        QPointer<QComboBox> combo;
    };
    std::vector<Watched> m_watched;
    bool m_handling = false;
    // What Qt had for the events before: the bridge, or a handler that stands in for it.
    QAccessible::UpdateHandler m_bridge = nullptr;
};

// The same event with the spoken text and offsets, or none if it tells nothing of a watched field
// that the spoken text changes.
std::unique_ptr<QAccessibleEvent> SpokenFields::withSpokenText(QAccessibleEvent *event)
{
    QObject *object = event->object();
    const QComboBox *combo = object ? instance().comboOf(object) : nullptr;
    if (!combo)
        return nullptr;
    const SpokenField now(combo, static_cast<QLineEdit *>(object));
    // Qt replaces the whole text, from position 0, when the field takes an item's text.
    const auto spokenIfWhole = [combo](int position, const QString &text) {
        return position == 0 ? accessibleItemText(combo, text) : text;
    };
    std::unique_ptr<QAccessibleTextCursorEvent> told;
    switch (event->type()) {
    case QAccessible::TextUpdated: {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        const int at = update->changePosition();
        const QString removed = spokenIfWhole(at, update->textRemoved());
        const QString inserted = spokenIfWhole(at, update->textInserted());
        if (removed == update->textRemoved() && inserted == update->textInserted() && !now.differs())
            return nullptr;
        told = std::make_unique<QAccessibleTextUpdateEvent>(object, at, removed, inserted);
        break;
    }
    case QAccessible::TextInserted:
        told = withOneText(*static_cast<QAccessibleTextInsertEvent *>(event),
                           &QAccessibleTextInsertEvent::textInserted, spokenIfWhole, now.differs());
        break;
    case QAccessible::TextRemoved:
        told = withOneText(*static_cast<QAccessibleTextRemoveEvent *>(event),
                           &QAccessibleTextRemoveEvent::textRemoved, spokenIfWhole, now.differs());
        break;
    case QAccessible::TextSelectionChanged: {
        if (!now.differs())
            return nullptr;
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        const int start =
            selection->selectionStart() < 0 ? -1 : now.spokenOffset(selection->selectionStart());
        told = std::make_unique<QAccessibleTextSelectionEvent>(
            object, start, start < 0 ? -1 : now.spokenOffset(selection->selectionEnd()));
        break;
    }
    case QAccessible::TextCaretMoved:
        if (!now.differs())
            return nullptr;
        told = std::make_unique<QAccessibleTextCursorEvent>(object, 0);
        break;
    default:
        return nullptr;
    }
    if (!told)
        return nullptr;
    told->setCursorPosition(
        now.spokenOffset(static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition()));
    return told;
}

} // namespace

void readFieldByItemsAccessibleText(QComboBox *combo)
{
    if (!combo->lineEdit())
        return;
    SpokenFields::instance().watch(combo);
    // Qt makes the field's interface when it first tells of the field's text, while the form is
    // built: that one is Qt's plain line edit, and goes.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(combo->lineEdit());
    if (made && !dynamic_cast<ComboFieldAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
