// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility.h"

#include "app/bounded_spin_box.h"
#include "app/narration.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QProperty>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

bool ListenerPace::milestoneMayBeSpoken(Time now) const
{
    return now - m_spoke >= MilestoneGap && now - m_userActed >= QuietAfterUser;
}

ListenerPace::Time ListenerPace::finishWaits(Time now) const
{
    return std::max(Time{0}, m_userActed + QuietAfterUser - now);
}

namespace {

bool started(const TMinsort &sorter)
{
    return sorter.Place >= 1;
}
bool started(const TBubblesort &sorter)
{
    return sorter.Limit >= 1;
}
bool started(const TQuicksort &)
{
    return Queue != nullptr;
}

// "Start / Neu" parks a panel by moving it far outside the window rather than hiding it.
bool isParked(const QWidget *panel)
{
    const QWidget *window = panel->parentWidget();
    return window && !panel->geometry().intersects(window->rect());
}

// The bars a screen reader may walk: one per value of the panel's run, none while it is parked.
int barCount(const QWidget *panel)
{
    const std::optional<Visualiser> which = visualiserWithPanel(panel);
    if (!which || isParked(panel))
        return 0;
    return withVisualiser(*which, [](const auto &sorter) { return started(sorter) ? int(ItemCount) : 0; });
}

// Bar `position` of a panel on the screen: its whole column above the baseline. Orca's flat review
// takes zones for one line only where their middles lie within 5 pixels, so the bars' own heights
// would scatter them over lines ordered by length; whole columns make one line, left to right.
QRect barOnScreen(const QWidget *panel, const TSortieralgorithmus &sorter, int position)
{
    const QPoint top(BarPitch * position - BarWidth / 2, 0);
    return {panel->mapToGlobal(top), QSize(BarWidth, sorter.Baseline)};
}

// The colour the bar is shown in, read half way up its centre column of the panel's picture.
QColor shownColour(const DrawingPanel &panel, const TSortieralgorithmus &sorter, int position)
{
    const QPoint inside(BarPitch * position, sorter.Baseline - std::max(1, sorter.Values[position] / 2));
    const QImage &picture = panel.picture();
    return picture.valid(inside) ? picture.pixelColor(inside) : QColor();
}

// One bar of a chart. No widget stands behind it: it is asked about, never announced.
class BarAccessible : public QAccessibleInterface {
    // Defined first: the members below deduce their results from it.
    template <typename Action> auto withSorter(Action &&action) const
    {
        return withVisualiser(*visualiserWithPanel(m_panel), action);
    }

public:
    BarAccessible(DrawingPanel *panel, int position) : m_panel(panel), m_position(position) {}

    bool isValid() const override { return !m_panel.isNull(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_panel ? QAccessible::queryAccessibleInterface(m_panel) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !reachable())
            return {};
        return withSorter([this](const auto &sorter) {
            return barName(sorter, m_position, shownColour(*m_panel, sorter, m_position));
        });
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return reachable() ? withSorter([this](const TSortieralgorithmus &sorter) {
            return barOnScreen(m_panel, sorter, m_position);
        })
                           : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = state.offscreen = !reachable();
        return state;
    }

    int position() const { return m_position; }
    const QWidget *panel() const { return m_panel.data(); }

private:
    bool reachable() const { return m_panel && m_position <= barCount(m_panel); }

    QPointer<DrawingPanel> m_panel;
    int m_position;
};

class SortingPanelAccessible : public QAccessibleWidget {
public:
    explicit SortingPanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Chart) {}
    ~SortingPanelAccessible() override
    {
        for (QAccessible::Id bar : m_bars)
            QAccessible::deleteAccessibleInterface(bar);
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
            return withVisualiser(*which, [](const auto &sorter) { return chartSummary(sorter); });
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isParked(widget()))
            state.invisible = state.offscreen = true;
        return state;
    }

    int childCount() const override { return barCount(widget()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made when first asked for and kept, so that a bar stays the same object from run to run.
        while (m_bars.size() <= std::size_t(index)) {
            auto *bar = new BarAccessible(static_cast<DrawingPanel *>(widget()), int(m_bars.size()) + 1);
            m_bars.push_back(QAccessible::registerAccessibleInterface(bar));
        }
        return QAccessible::accessibleInterface(m_bars[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const auto *bar = dynamic_cast<const BarAccessible *>(child);
        return bar && bar->panel() == widget() && bar->position() <= childCount() ? bar->position() - 1 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (QAccessibleInterface *bar = child(index); bar->rect().contains(x, y))
                return bar;
        return nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> m_bars;
};
// Speaks, wherever the focus is: Orca presents a notification each time it is shown. It is no
// widget, so the window lists it as its last child.
class ProgressNotification : public QAccessibleInterface {
public:
    bool isValid() const override { return true; }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return Host.window ? QAccessible::queryAccessibleInterface(Host.window) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? message : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    QString message;
};

ProgressNotification &notification()
{
    // Qt's registry of interfaces owns it from here on.
    static ProgressNotification *const instance = [] {
        auto *created = new ProgressNotification;
        QAccessible::registerAccessibleInterface(created);
        return created;
    }();
    return *instance;
}

class WindowAccessible : public QAccessibleWidget {
public:
    // A window to a screen reader, whose "read title" needs one: Qt would make it a filler.
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == QAccessibleWidget::childCount() ? &notification() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == &notification() ? QAccessibleWidget::childCount()
                                        : QAccessibleWidget::indexOfChild(child);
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
    AutomaticButtonAccessible(QAbstractButton *button, QTimer *stepping)
        : QAccessibleWidget(button, QAccessible::Button), m_stepping(stepping)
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
        state.checked = m_stepping && m_stepping->isActive();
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

    QPointer<QTimer> m_stepping;
};

// What watchControls was handed.
struct Watched {
    QPointer<QTimer> stepping;
    QPointer<QAbstractButton> automatic;
    QPointer<BoundedSpinBox> size;
    QPropertyNotifier steppingChanged;
    // Holds back a finish that came while the user was acting; a child of the stepping timer.
    QPointer<QTimer> finishLater;
};
Watched watched;

QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String(DrawingPanel::staticMetaObject.className()))
        return new SortingPanelAccessible(widget);
    // The main window, TForm1, hands itself to the visualisers before its first control is made.
    if (widget == Host.window)
        return new WindowAccessible(widget);
    if (object == watched.automatic)
        return new AutomaticButtonAccessible(watched.automatic, watched.stepping);
    // Qt takes a bare frame for a border, which AT-SPI calls a frame: a window of its own to a
    // screen reader, which then says nothing of what the frame holds. Here a bare frame is one of
    // the panels that only group the controls inside.
    if (object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (object->metaObject() == &QComboBox::staticMetaObject)
        return new ComboBoxAccessible(widget);
    return nullptr;
}

ListenerPace::Time now()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return ListenerPace::Time{clock.elapsed()};
}

ListenerPace pace;

// Key presses and focus changes anywhere in the program, seen only while a screen reader listens.
class UserActions : public QObject, public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        // Qt may switch accessibility off while the program ends, after the application is gone.
        if (!qApp)
            return;
        if (active)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusIn)
            pace.userActed(now());
        return false;
    }
};

// The non-empty parts, one after the other.
QString sentences(QStringList parts)
{
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

void speak(const QString &message)
{
    if (message.isEmpty())
        return;
    ProgressNotification &spoken = notification();
    spoken.message = message;
    pace.spoke(now());
    QAccessibleEvent event(&spoken, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

// A start or stop of automatic stepping not yet spoken: the next utterance says it.
bool steppingChangeUnspoken = false;

QString steppingNote()
{
    if (!steppingChangeUnspoken || !watched.stepping)
        return {};
    steppingChangeUnspoken = false;
    return watched.stepping->isActive() ? QStringLiteral("Automatisch an: alle %1 Millisekunden ein Schritt.")
                                              .arg(watched.stepping->interval())
                                        : QStringLiteral("Automatisch aus.");
}

void steppingChanged()
{
    if (!QAccessible::isActive() || !watched.automatic)
        return;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent event(watched.automatic, checked);
    QAccessible::updateAccessibility(&event);
    steppingChangeUnspoken = true;
}

using Noted = std::variant<Before<TMinsort>, Before<TBubblesort>, Before<TQuicksort>>;
// The visualisers of this tick or press, in the order they stepped: the upper panel's first.
std::vector<std::pair<Visualiser, Noted>> noted;
// Each finish is spoken once per run, however often a finished run steps on.
std::array<bool, AllVisualisers.size()> finishSpoken{};
QString pendingFinish;

void speakFinishWhenQuiet()
{
    const ListenerPace::Time waits = pace.finishWaits(now());
    if (waits > ListenerPace::Time{0} && watched.finishLater) {
        watched.finishLater->start(waits);
        return;
    }
    speak(pendingFinish);
    pendingFinish.clear();
}

void forgetPendingFinish()
{
    pendingFinish.clear();
    if (watched.finishLater)
        watched.finishLater->stop();
}

} // namespace

void installSortingPanelAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        static UserActions userActions;
        QAccessible::installActivationObserver(&userActions);
        userActions.accessibilityActiveChanged(QAccessible::isActive());
        return true;
    }();
    Q_UNUSED(installed);
}

void watchControls(QTimer *stepping, QAbstractButton *automatic, BoundedSpinBox *size)
{
    watched.stepping = stepping;
    watched.automatic = automatic;
    watched.size = size;
    watched.steppingChanged = stepping->bindableActive().addNotifier(steppingChanged);
    watched.finishLater = new QTimer(stepping);
    watched.finishLater->setSingleShot(true);
    QObject::connect(watched.finishLater, &QTimer::timeout, speakFinishWhenQuiet);
    // Made before the button was handed over, its interface would be Qt's plain push button.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(automatic);
    if (made && !dynamic_cast<AutomaticButtonAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announceAutomaticStepping()
{
    if (QAccessible::isActive())
        speak(steppingNote());
}

void announcePanelsPlaced(bool spoken)
{
    if (!QAccessible::isActive())
        return;
    noted.clear();
    finishSpoken = {};
    forgetPendingFinish();
    QAccessible::State shownOrParked;
    shownOrParked.invisible = shownOrParked.offscreen = true;
    for (Visualiser which : AllVisualisers)
        if (TSortieralgorithmus *sorter = visualiserOf(which)) {
            QAccessibleStateChangeEvent event(sorter->Panel, shownOrParked);
            QAccessible::updateAccessibility(&event);
        }
    const QString typed = watched.size ? watched.size->takeTyped() : QString();
    if (!spoken)
        return;
    QString corrected =
        typed.isEmpty() ? QString() : sizeCorrection(typed, watched.size->minimum(), watched.size->maximum());
    if (!corrected.isEmpty())
        corrected += QLatin1Char('.');
    speak(sentences({steppingNote(), corrected, narrateStart(Mode, ItemCount)}));
}

void noteBeforeStep(Visualiser which)
{
    if (!QAccessible::isActive())
        return;
    noted.emplace_back(which,
                       withVisualiser(which, [](const auto &sorter) { return Noted(before(sorter)); }));
}

void announceSteps(StepCause cause)
{
    if (!QAccessible::isActive())
        return;
    const bool comparison = noted.size() > 1;
    QStringList told;
    QStringList milestones;
    QStringList finishes;
    for (const auto &[which, was] : noted) {
        const StepStory story = withVisualiser(which, [&was = was](const auto &sorter) {
            using Sorter = std::decay_t<decltype(sorter)>;
            return narrateStep(std::get<Before<Sorter>>(was), sorter);
        });
        const QString clause =
            comparison && !story.finished ? nameOf(which) + QStringLiteral(": ") : QString();
        told << clause + story.sentence;
        bool &finishedBefore = finishSpoken[std::size_t(which)];
        if (story.finished && !finishedBefore)
            finishes << story.milestone;
        else if (!story.milestone.isEmpty() && !story.finished)
            milestones << story.milestone;
        finishedBefore = finishedBefore || story.finished;
    }
    noted.clear();
    if (cause == StepCause::Pressed) {
        forgetPendingFinish();
        told.prepend(steppingNote());
        speak(sentences(told));
        return;
    }
    // A finished Minsort or Quicksort has just stopped the timer.
    const QString stopped = steppingNote();
    if (!finishes.isEmpty() || !stopped.isEmpty()) {
        pendingFinish = sentences(QStringList{pendingFinish} + finishes + QStringList{stopped});
        speakFinishWhenQuiet();
    } else if (!milestones.isEmpty() && pendingFinish.isEmpty() && pace.milestoneMayBeSpoken(now())) {
        speak(sentences(milestones));
    }
}
