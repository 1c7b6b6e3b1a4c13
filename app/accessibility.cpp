// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility.h"

#include "app/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <array>
#include <optional>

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

std::optional<Run> runOn(const QWidget *panel)
{
    if (Minsort && panel == Minsort->Panel)
        return Run{QStringLiteral("Minsort"), Minsort->Comparisons,
                   progressOf(Minsort->Place >= 1, Minsort->Finished())};
    if (Bubblesort && panel == Bubblesort->Panel)
        return Run{QStringLiteral("Bubblesort"), Bubblesort->Comparisons,
                   progressOf(Bubblesort->Limit >= 1, Bubblesort->Finished())};
    if (Quicksort && panel == Quicksort->Panel)
        return Run{QStringLiteral("Quicksort"), Quicksort->Comparisons,
                   progressOf(Queue != nullptr, Quicksort->Finished())};
    return std::nullopt;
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

QAccessibleInterface *sortingPanelInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(DrawingPanel::staticMetaObject.className()) && object->isWidgetType())
        return new SortingPanelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

std::array<TSortieralgorithmus *, 3> visualisers()
{
    return {Minsort.get(), Bubblesort.get(), Quicksort.get()};
}

void announceDescription(QWidget *panel)
{
    if (isParked(panel))
        return;
    QAccessibleEvent event(panel, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void installSortingPanelAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(sortingPanelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void announcePanelsPlaced()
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
}

void announceSteps()
{
    if (!QAccessible::isActive())
        return;
    for (TSortieralgorithmus *sorter : visualisers())
        if (sorter)
            announceDescription(sorter->Panel);
}
