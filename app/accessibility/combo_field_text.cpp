// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/combo_field_text.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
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

// The selection a screen reader is told of: the field's, unless it is the one that Qt made by
// itself (see tellNoSelectionOfItsOwn).
std::optional<std::pair<int, int>> toldSelection(const QLineEdit *field);

// A field's text, as Qt's own line edit interface presents it, but with the spoken text and the
// selection told.
class FieldText : public QAccessibleWidget,
                  public QAccessibleTextInterface,
                  public QAccessibleEditableTextInterface {
public:
    FieldText(QWidget *widget, QAccessible::Role role, QLineEdit *field, QComboBox *combo)
        : QAccessibleWidget(widget, role), m_field(field), m_combo(combo)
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

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const std::optional<std::pair<int, int>> told = toldSelection(field());
        if (selectionIndex != 0 || !told)
            return;
        const SpokenField spokenText = spoken();
        *startOffset = spokenText.spokenOffset(told->first);
        *endOffset = spokenText.spokenOffset(told->second);
    }
    int selectionCount() const override { return toldSelection(field()) ? 1 : 0; }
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

protected:
    QLineEdit *field() const { return m_field.data(); }
    SpokenField spoken() const { return {m_combo, field()}; }

private:
    QPointer<QLineEdit> m_field;
    QPointer<QComboBox> m_combo;
};

// The combo box's field.
class ComboFieldAccessible : public FieldText {
public:
    ComboFieldAccessible(QLineEdit *field, QComboBox *combo)
        : FieldText(field, QAccessible::EditableText, field, combo)
    {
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
};

// A spin box, as Qt's own interface presents it, whose text is read from its field.
class SpinBoxAccessible : public FieldText, public QAccessibleValueInterface {
public:
    SpinBoxAccessible(QAbstractSpinBox *spinBox, QLineEdit *field)
        : FieldText(spinBox, QAccessible::SpinBox, field, nullptr)
    {
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return FieldText::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return spinBox()->text();
        return QAccessibleWidget::text(kind);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override { return spinBox()->property("value"); }
    void setCurrentValue(const QVariant &value) override { spinBox()->setProperty("value", value); }
    QVariant maximumValue() const override { return spinBox()->property("maximum"); }
    QVariant minimumValue() const override { return spinBox()->property("minimum"); }
    QVariant minimumStepSize() const override { return spinBox()->property("singleStep"); }

private:
    QAbstractSpinBox *spinBox() const { return static_cast<QAbstractSpinBox *>(widget()); }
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
// field, which no interface can change: these events are told again with the spoken text; a spin
// box's caret move at a step is not told at all. Qt's one way between its widgets and its
// screen-reader bridge is its update handler (in the public header, documented as internal), which
// takes the bridge's place, so what is not told again goes on to the bridge unchanged. A table's
// model change would reach its interface twice on this way; the only table, the combo box's list,
// keeps its rows.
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

    void watch(QWidget *owner, QLineEdit *field, QComboBox *combo)
    {
        std::erase_if(m_watched, [](const Watched &each) { return !each.field || !each.owner; });
        m_watched.push_back({field, owner, combo, std::nullopt});
        QObject::connect(field, &QLineEdit::selectionChanged, field, [field] {
            if (Watched *watched = instance().find(field))
                watched->own = instance().arriving(*watched) ? selectionOf(field) : std::nullopt;
        });
    }
    // While `owner` steps, its caret's moves are not told; the selection it leaves is Qt's own.
    void stepping(QWidget *owner)
    {
        if (m_stepping && !owner)
            if (Watched *watched = find(m_stepping))
                watched->own = selectionOf(watched->field);
        m_stepping = owner;
    }
    QComboBox *comboOf(const QObject *field) const
    {
        const auto found = std::find_if(m_watched.begin(), m_watched.end(),
                                        [field](const Watched &each) { return each.field == field; });
        return found == m_watched.end() ? nullptr : found->combo.data();
    }
    std::optional<std::pair<int, int>> toldSelection(const QLineEdit *field)
    {
        const std::optional<std::pair<int, int>> selection = selectionOf(field);
        const Watched *watched = find(field);
        return watched && watched->own == selection ? std::nullopt : selection;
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
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget *, QWidget *now) { instance().m_focusTold = now; });
    }

    static QAccessibleInterface *fieldInterface(const QString &, QObject *object)
    {
        if (QComboBox *combo = instance().comboOf(object))
            return new ComboFieldAccessible(static_cast<QLineEdit *>(object), combo);
        const Watched *watched = instance().find(object);
        if (watched && watched->owner == object && !watched->combo)
            return new SpinBoxAccessible(static_cast<QAbstractSpinBox *>(object), watched->field);
        return nullptr;
    }
    static void handle(QAccessibleEvent *event)
    {
        if (instance().unselectedByItself(event) ||
            (event->type() == QAccessible::TextCaretMoved && event->object() &&
             event->object() == instance().m_stepping))
            return;
        const std::unique_ptr<QAccessibleEvent> spoken = withSpokenText(event);
        instance().forward(spoken ? spoken.get() : event);
    }
    static std::unique_ptr<QAccessibleEvent> withSpokenText(QAccessibleEvent *event);

    // Qt takes the user's selection away when the field loses the focus, and a screen reader then
    // says "Text ist nicht mehr ausgewählt." of a field the user has left: that change is not told.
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

    // The fields handed over: each with the combo box or spin box that holds it, and the combo box
    // (none for a spin box).
    struct Watched {
        QPointer<QLineEdit> field;
        QPointer<QWidget> owner;
        QPointer<QComboBox> combo;
        // The selection that Qt made by itself, as long as it is the field's.
        std::optional<std::pair<int, int>> own;
    };
    Watched *find(const QObject *fieldOrOwner)
    {
        const auto found =
            std::find_if(m_watched.begin(), m_watched.end(), [fieldOrOwner](const Watched &each) {
                return fieldOrOwner && (each.field == fieldOrOwner || each.owner == fieldOrOwner);
            });
        return found == m_watched.end() ? nullptr : &*found;
    }
    static std::optional<std::pair<int, int>> selectionOf(const QLineEdit *field)
    {
        if (!field || !field->hasSelectedText())
            return std::nullopt;
        return std::pair(field->selectionStart(), field->selectionEnd());
    }
    // Qt has given the field the focus and is handling its arrival: it emits focusChanged once the
    // field has taken the focus, which on Tab selects the whole text.
    bool arriving(const Watched &watched) const
    {
        const QWidget *focus = QApplication::focusWidget();
        const auto isField = [&watched](const QWidget *widget) {
            return widget && (widget == watched.field || widget == watched.owner);
        };
        return isField(focus) && !isField(m_focusTold);
    }

    std::vector<Watched> m_watched;
    QPointer<QWidget> m_focusTold;
    QPointer<QWidget> m_stepping;
    bool m_handling = false;
    // What Qt had for the events before: the bridge, or a handler that stands in for it.
    QAccessible::UpdateHandler m_bridge = nullptr;
};

std::optional<std::pair<int, int>> toldSelection(const QLineEdit *field)
{
    return SpokenFields::instance().toldSelection(field);
}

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

// Qt makes an interface when it first tells of a widget, while the form is built: that one is
// Qt's own, and goes.
void dropQtsInterface(QObject *object)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
    if (made && !dynamic_cast<FieldText *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void readFieldByItemsAccessibleText(QComboBox *combo)
{
    if (!combo->lineEdit())
        return;
    SpokenFields::instance().watch(combo, combo->lineEdit(), combo);
    dropQtsInterface(combo->lineEdit());
}

void tellNoSelectionOfItsOwn(QAbstractSpinBox *spinBox, QLineEdit *field)
{
    SpokenFields::instance().watch(spinBox, field, nullptr);
    dropQtsInterface(spinBox);
}

SpinBoxStep::SpinBoxStep(QAbstractSpinBox *spinBox)
{
    SpokenFields::instance().stepping(spinBox);
}

SpinBoxStep::~SpinBoxStep()
{
    SpokenFields::instance().stepping(nullptr);
}
