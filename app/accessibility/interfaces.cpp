// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/interfaces.h"

#include "app/accessibility/announcer.h"
#include "app/accessibility/leaf_accessible.h"
#include "app/accessibility/notification_ring.h"
#include "app/main_window.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// "Start / Neu" parks a panel by moving it far outside the window rather than hiding it.
bool isParked(const QWidget *panel)
{
    const QWidget *window = panel->parentWidget();
    return window && !panel->geometry().intersects(window->rect());
}

// The window that `widget` is on, while it is one: no longer once its own destructor has run and Qt
// destroys its children.
const TForm1 *windowOf(const QWidget *widget)
{
    return widget ? qobject_cast<const TForm1 *>(widget->window()) : nullptr;
}

// The announcer of the window that `widget` is on; none while the window is being made.
const Announcer *announcerOf(const QWidget *widget)
{
    const TForm1 *window = windowOf(widget);
    return window ? window->announcer() : nullptr;
}

RunView runViewOf(const QWidget *panel, Visualiser which)
{
    const Announcer *announcer = announcerOf(panel);
    return announcer ? announcer->runView(which) : RunView{};
}

// What `describe` makes of the sort `which`, with its sentences and what they need of its run.
template <typename Describe> QString told(const QWidget *panel, Visualiser which, Describe &&describe)
{
    const Announcer *announcer = announcerOf(panel);
    static const SortSentences untold;
    const SortSentences &sentences = announcer ? announcer->sortSentences() : untold;
    const RunView run = runViewOf(panel, which);
    return sentences.with(
        which, [&](const auto &sorter, const auto &sentences) { return describe(sorter, sentences, run); });
}

// The bars a screen reader may walk: one per value of the panel's run, none while it is parked.
int barCount(const QWidget *panel)
{
    const std::optional<Visualiser> which = visualiserWithPanel(panel);
    if (!which || isParked(panel))
        return 0;
    const RunView run = runViewOf(panel, *which);
    return withVisualiser(*which,
                          [&run](const auto &sorter) { return sorter.Started() ? int(run.itemCount) : 0; });
}

// The chart's own line along the panel's top edge, above its bars.
constexpr int ChartLineHeight = 6;

// Bar `position` of a panel on the screen: its whole column above the baseline, below the chart's
// line. Orca's flat review takes zones for one line only where their middles lie within 5 pixels,
// so the bars' own heights would scatter them over lines ordered by length; whole columns make one
// line, left to right. It orders lines by their tops, so the chart's line comes first.
QRect barOnScreen(const QWidget *panel, const TSortieralgorithmus &sorter, int position)
{
    const QPoint top(BarPitch * position - BarWidth / 2, ChartLineHeight);
    return {panel->mapToGlobal(top), QSize(BarWidth, sorter.Baseline - ChartLineHeight)};
}

// An item of a chart: it is asked about, never announced.
class ChartItem : public LeafAccessible {
public:
    explicit ChartItem(DrawingPanel *panel) : LeafAccessible(panel), m_panel(panel) {}

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = state.offscreen = !reachable();
        return state;
    }

    const QWidget *panel() const { return m_panel.data(); }

protected:
    virtual bool reachable() const = 0;
    Visualiser visualiser() const { return *visualiserWithPanel(m_panel); }
    DrawingPanel *drawingPanel() const { return m_panel.data(); }

private:
    QPointer<DrawingPanel> m_panel;
};

// One bar of a chart.
class BarAccessible : public ChartItem {
public:
    BarAccessible(DrawingPanel *panel, int position) : ChartItem(panel), m_position(position) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !reachable())
            return {};
        return told(panel(), visualiser(),
                    [this](const auto &sorter, const auto &sentences, const RunView &run) {
                        return sentences.bar(sorter, m_position, shownColour(sorter, m_position), run);
                    });
    }
    QRect rect() const override
    {
        if (!reachable())
            return {};
        return withVisualiser(visualiser(), [this](const TSortieralgorithmus &sorter) {
            return barOnScreen(panel(), sorter, m_position);
        });
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    int position() const { return m_position; }

private:
    bool reachable() const override { return panel() && m_position <= barCount(panel()); }

    int m_position;
};

// The chart's name and state as a line of its own along its top edge: flat review reads objects
// with extents on the screen only, and would otherwise tell the two charts of a comparison apart
// by nothing.
class ChartLineAccessible : public ChartItem {
public:
    using ChartItem::ChartItem;

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !reachable())
            return {};
        return QAccessible::queryAccessibleInterface(drawingPanel())->text(QAccessible::Description);
    }
    QRect rect() const override
    {
        return reachable()
                   ? QRect(panel()->mapToGlobal(QPoint(0, 0)), QSize(panel()->width(), ChartLineHeight))
                   : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

private:
    bool reachable() const override { return panel() && !isParked(panel()); }
};

class SortingPanelAccessible : public QAccessibleWidget {
public:
    explicit SortingPanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Chart) {}
    ~SortingPanelAccessible() override
    {
        for (QAccessible::Id bar : m_bars)
            QAccessible::deleteAccessibleInterface(bar);
        if (m_line)
            QAccessible::deleteAccessibleInterface(m_line);
    }
    SortingPanelAccessible(const SortingPanelAccessible &) = delete;
    SortingPanelAccessible &operator=(const SortingPanelAccessible &) = delete;

    QString text(QAccessible::Text kind) const override
    {
        const std::optional<Visualiser> which = visualiserWithPanel(widget());
        if (which && kind == QAccessible::Name)
            return nameOf(*which);
        // Asked for, never sent: a description change per step would flood the screen reader.
        if (which && kind == QAccessible::Description)
            return told(widget(), *which, [](const auto &sorter, const auto &sentences, const RunView &run) {
                return sentences.summary(sorter, run);
            });
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isParked(widget()))
            state.invisible = state.offscreen = true;
        return state;
    }

    // The bars, then the chart's line; none while the panel is parked.
    int childCount() const override { return isParked(widget()) ? 0 : barCount(widget()) + 1; }
    QAccessibleInterface *child(int index) const override
    {
        const int bars = barCount(widget());
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made when first asked for and kept, so that an item stays the same object from run to run.
        auto *panel = static_cast<DrawingPanel *>(widget());
        if (index == bars) {
            if (!m_line)
                m_line = QAccessible::registerAccessibleInterface(new ChartLineAccessible(panel));
            return QAccessible::accessibleInterface(m_line);
        }
        while (m_bars.size() <= std::size_t(index)) {
            m_bars.push_back(
                QAccessible::registerAccessibleInterface(new BarAccessible(panel, int(m_bars.size()) + 1)));
        }
        return QAccessible::accessibleInterface(m_bars[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (m_line && child == QAccessible::accessibleInterface(m_line))
            return isParked(widget()) ? -1 : barCount(widget());
        const auto *bar = dynamic_cast<const BarAccessible *>(child);
        return bar && bar->panel() == widget() && bar->position() <= barCount(widget()) ? bar->position() - 1
                                                                                        : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (QAccessibleInterface *item = child(index); item->rect().contains(x, y))
                return item;
        return nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> m_bars;
    mutable QAccessible::Id m_line = 0;
};

class WindowAccessible : public QAccessibleWidget {
public:
    // A window to a screen reader, whose "read title" needs one: Qt would make it a filler.
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + (ring() ? NotificationRing::Size : 0);
    }
    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index >= controls)
            return ring() ? ring()->at(index - controls) : nullptr;
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (const int index = ring() ? ring()->indexOf(child) : -1; index >= 0)
            return QAccessibleWidget::childCount() + index;
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    const NotificationRing *ring() const
    {
        const Announcer *announcer = announcerOf(widget());
        return announcer ? &announcer->notifications() : nullptr;
    }
};

// On Linux Qt names a combo box after its text, so a name of its own never reaches the screen
// reader; this one keeps its name and gives the text, as an item names it, as its value.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    int childCount() const override { return comboBox()->lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->lineEdit())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind);
        const QString shown = comboBox()->currentText();
        const int item = comboBox()->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
        const QVariant spoken = item < 0 ? QVariant() : comboBox()->itemData(item, Qt::AccessibleTextRole);
        return spoken.isValid() ? spoken.toString() : shown;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = comboBox()->isEditable();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            QAccessibleWidget::doAction(action);
        else if (comboBox()->view()->isVisible())
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
    }

private:
    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }
};

// "automatisch" stays a plain push button on the screen; to a screen reader it is pressed while
// the timer steps, whichever handler started or stopped it.
class AutomaticButtonAccessible : public QAccessibleWidget {
public:
    explicit AutomaticButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        const TForm1 *window = windowOf(widget());
        state.checked = window && window->Timer1 && window->Timer1->isActive();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() || action == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String(DrawingPanel::staticMetaObject.className()))
        return new SortingPanelAccessible(widget);
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new WindowAccessible(widget);
    // setupUi sets the window's pointer to the button as soon as the button is made, before it gives
    // it its text, the first thing a screen reader can be told of it.
    if (const TForm1 *window = windowOf(widget); window && widget == window->Button3)
        return new AutomaticButtonAccessible(window->Button3);
    // Qt takes a bare frame for a border, which AT-SPI calls a frame: a window of its own to a
    // screen reader, which then says nothing of what the frame holds. Here a bare frame is one of
    // the panels that only group the controls inside.
    if (object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (object->metaObject() == &QComboBox::staticMetaObject)
        return new ComboBoxAccessible(widget);
    return nullptr;
}

} // namespace

// Qt asks the factory installed last first, and its own, which knows the combo box, the frames and
// the buttons, comes with QApplication, before any window.
void installWindowInterfaces()
{
    QAccessible::installFactory(windowInterface);
}

void removeWindowInterfaces()
{
    QAccessible::removeFactory(windowInterface);
}
