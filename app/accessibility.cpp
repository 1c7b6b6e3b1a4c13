// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility.h"

#include "app/visualisers.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace {

enum class Progress { NotStarted, Sorting, Finished };

struct Run {
    QString algorithm;
    std::int32_t comparisons = 0;
    Progress progress = Progress::NotStarted;
};

Progress progressOf(bool started, bool finished)
{
    return !started ? Progress::NotStarted : finished ? Progress::Finished : Progress::Sorting;
}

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

std::optional<Run> runOn(const QWidget *panel)
{
    const std::optional<Visualiser> which = visualiserWithPanel(panel);
    if (!which)
        return std::nullopt;
    return withVisualiser(*which, [which](const auto &sorter) {
        return Run{nameOf(*which), sorter.Comparisons, progressOf(started(sorter), sorter.Finished())};
    });
}

QString describe(const Run &run)
{
    if (run.progress == Progress::NotStarted)
        return QStringLiteral("%1: noch nicht gestartet").arg(run.algorithm);
    const QString steps = run.comparisons == 1 ? QStringLiteral("1 Vergleichsschritt")
                                               : QStringLiteral("%1 Vergleichsschritte").arg(run.comparisons);
    return QStringLiteral("%1: %2, %3")
        .arg(run.algorithm, steps,
             run.progress == Progress::Finished ? QStringLiteral("fertig sortiert")
                                                : QStringLiteral("sortiert noch"));
}

// "Start / Neu" parks a panel by moving it far outside the window rather than hiding it.
bool isParked(const QWidget *panel)
{
    const QWidget *window = panel->parentWidget();
    return window && !panel->geometry().intersects(window->rect());
}

class SortingPanelAccessible : public QAccessibleWidget {
public:
    explicit SortingPanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Chart) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name || kind == QAccessible::Description)
            if (const std::optional<Run> run = runOn(widget()))
                return kind == QAccessible::Name ? run->algorithm : describe(*run);
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isParked(widget()))
            state.invisible = state.offscreen = true;
        return state;
    }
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
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window) {}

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
    // Qt takes a bare frame for a border, which AT-SPI calls a frame: a window of its own to a
    // screen reader, which then says nothing of what the frame holds. Here a bare frame is one of
    // the panels that only group the controls inside.
    if (object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (object->metaObject() == &QComboBox::staticMetaObject)
        return new ComboBoxAccessible(widget);
    return nullptr;
}

std::array<TSortieralgorithmus *, 3> visualisers()
{
    return {visualiserOf(Visualiser::Minsort), visualiserOf(Visualiser::Bubblesort),
            visualiserOf(Visualiser::Quicksort)};
}

void announceDescription(QWidget *panel)
{
    if (isParked(panel))
        return;
    QAccessibleEvent event(panel, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

// Shown panels from the top down, as they step.
std::vector<const QWidget *> shownPanels()
{
    std::vector<const QWidget *> shown;
    for (TSortieralgorithmus *sorter : visualisers())
        if (sorter && !isParked(sorter->Panel))
            shown.push_back(sorter->Panel);
    std::sort(shown.begin(), shown.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    return shown;
}

// While the timer steps, one notification per this long and shown panel: time enough to hear
// one out before the next one cuts it off.
constexpr std::chrono::milliseconds ListenerPacePerPanel{4000};

void speakProgress(StepCause cause)
{
    static QElapsedTimer sinceSpoken;
    static int finishedWhenSpoken = 0;
    QStringList parts;
    int finished = 0;
    for (const QWidget *panel : shownPanels()) {
        const std::optional<Run> run = runOn(panel);
        if (!run)
            continue;
        parts << describe(*run);
        finished += run->progress == Progress::Finished ? 1 : 0;
    }
    if (parts.isEmpty())
        return;
    const QString message = parts.join(QStringLiteral(". "));
    ProgressNotification &spoken = notification();
    if (cause == StepCause::Timer) {
        const bool newlyFinished = finished > finishedWhenSpoken;
        const auto pace = ListenerPacePerPanel * parts.size();
        if (message == spoken.message ||
            (!newlyFinished && sinceSpoken.isValid() && !sinceSpoken.hasExpired(pace.count())))
            return;
    }
    spoken.message = message;
    finishedWhenSpoken = finished;
    sinceSpoken.start();
    QAccessibleEvent event(&spoken, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void installSortingPanelAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void announcePanelsPlaced(bool spoken)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State shownOrParked;
    shownOrParked.invisible = shownOrParked.offscreen = true;
    for (TSortieralgorithmus *sorter : visualisers()) {
        if (!sorter)
            continue;
        QAccessibleStateChangeEvent event(sorter->Panel, shownOrParked);
        QAccessible::updateAccessibility(&event);
        announceDescription(sorter->Panel);
    }
    if (spoken)
        speakProgress(StepCause::Pressed);
}

void announceSteps(StepCause cause)
{
    if (!QAccessible::isActive())
        return;
    for (TSortieralgorithmus *sorter : visualisers())
        if (sorter)
            announceDescription(sorter->Panel);
    speakProgress(cause);
}
