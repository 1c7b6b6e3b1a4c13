// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "window_invariants.h"

#include <QRegularExpression>
#include <QTimer>

#include <map>

namespace test {

namespace {

// A panel out of view must sit at exactly this x, far right of the shown panels, which span x 10
// to 719.
constexpr int ParkedLeft = 15000;

// The order sets the index that ties a sorter to its entry in m_fills, both when recording and
// when checking. The pointers are read afresh on each call.
std::array<TSortieralgorithmus *, 3> visualisers()
{
    return {Minsort.get(), Bubblesort.get(), Quicksort.get()};
}

// Passes the action the concrete sorter type, so a generic lambda can resolve overloads on it. Any
// pointer other than Minsort or Bubblesort is taken as Quicksort.
template <typename Action> QString withSorter(const TSortieralgorithmus *sorter, Action action)
{
    if (sorter == Minsort.get())
        return action(*Minsort);
    if (sorter == Bubblesort.get())
        return action(*Bubblesort);
    return action(*Quicksort);
}

} // namespace

// The sorters and their panels must already exist. The recorders capture this, so the watch must
// stay at its address while they are installed.
WindowWatch::WindowWatch()
{
    const auto sorters = visualisers();
    for (std::size_t i = 0; i < sorters.size(); ++i)
        sorters[i]->Panel->canvas().setRecorder([this, i, sorter = sorters[i]](const DrawCall &call) {
            // Noted first, so alsoOnDraw runs with this call already in m_fills.
            m_fills[i].note(call);
            if (alsoOnDraw)
                alsoOnDraw(*sorter, call);
        });
}

WindowWatch::~WindowWatch()
{
    // An empty recorder drops the captured this; sorters or panels already gone are skipped.
    for (TSortieralgorithmus *sorter : visualisers())
        if (sorter && sorter->Panel)
            sorter->Panel->canvas().setRecorder({});
}

// Returns the first broken rule found, or an empty string if all hold.
QString WindowWatch::brokenRule(bool readPictures) const
{
    static const QRegularExpression statistics(
        "^Bubblesort: \\d+ Vergleichsschritte\\.\\r\\nMinsort: \\d+ Vergleichsschritte\\.\\r\\n"
        "Quicksort: \\d+ Vergleichsschritte\\.$");
    const QString text = Form1->Label1->text();
    if (Form1->CheckBox1->isChecked() ? !statistics.match(text).hasMatch() : !text.isEmpty())
        return "the statistics text does not follow \"Schrittanzeige\": " + text;
    const int interval = Form1->Timer1->interval();
    // 1000 passes wherever the track bar stands: with the bar at 50, intervals 50 and 1000 pass,
    // 40 fails.
    if (interval != 1000 && interval != Form1->TrackBar1->value())
        return QStringLiteral("Timer1's interval is %1, the track bar at %2")
            .arg(interval)
            .arg(Form1->TrackBar1->value());
    const int size = Form1->SpinEdit1->value();
    if (size < 10 || size > 100)
        return QStringLiteral("the size control holds %1").arg(size);
    // isVisibleTo ignores whether Form1 itself is on screen, so this also works with a hidden
    // window.
    if (Form1->SpinEdit1->isVisibleTo(Form1) != Form1->CheckBox2->isChecked())
        return QStringLiteral("the size control is not shown exactly while \"Feldgröße\" is checked");
    const QString shownText = Form1->ComboBox1->currentText();
    // Modes count from 1, combo indexes from 0: index 4 is mode 5. Text not found gives -1, hence
    // 0.
    if (Mode != Form1->ComboBox1->findText(shownText, Qt::MatchExactly | Qt::MatchCaseSensitive) + 1)
        return QStringLiteral("mode %1 with \"%2\" in the combo box").arg(Mode).arg(shownText);

    // Which panels each mode shows, and where.
    const QRect full(10, 10, 710, 360);
    const QRect upper(10, 10, 710, 170);
    const QRect lower(10, 190, 710, 170);
    // A mode without an entry, such as 4, requires all three panels to be parked.
    const std::map<int, std::map<const TSortieralgorithmus *, QRect>> shown{
        {1, {{Minsort.get(), full}}},
        {2, {{Bubblesort.get(), full}}},
        {3, {{Quicksort.get(), full}}},
        {5, {{Minsort.get(), upper}, {Bubblesort.get(), lower}}},
        {6, {{Minsort.get(), upper}, {Quicksort.get(), lower}}},
        {7, {{Bubblesort.get(), upper}, {Quicksort.get(), lower}}},
    };
    const auto mode = shown.find(Mode);
    const auto sorters = visualisers();
    for (std::size_t i = 0; i < sorters.size(); ++i) {
        TSortieralgorithmus *sorter = sorters[i];
        const bool inView = mode != shown.end() && mode->second.count(sorter);
        if (!inView) {
            if (sorter->Panel->x() != ParkedLeft)
                return QStringLiteral("a panel that mode %1 does not show is at x = %2")
                    .arg(Mode)
                    .arg(sorter->Panel->x());
            continue;
        }
        if (sorter->Panel->geometry() != mode->second.at(sorter))
            return QStringLiteral("a panel of mode %1 is at the wrong place").arg(Mode);
        // The height is the panel's less 20: 360 gives 340, 170 gives 150.
        const Run run(m_fills[i].values(), Mode <= 3 ? 340 : 150);
        // The test:: qualifier is needed because the member brokenRule would hide the free
        // function.
        const QString broken = withSorter(
            sorter, [&](const auto &visualiser) { return test::brokenRule(visualiser, run, readPictures); });
        if (!broken.isEmpty())
            return QStringLiteral("mode %1, the panel at y = %2: %3")
                .arg(Mode)
                .arg(sorter->Panel->y())
                .arg(broken);
    }
    return {};
}

} // namespace test
