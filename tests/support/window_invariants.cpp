// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "window_invariants.h"

#include "window_support.h"

#include <QRegularExpression>
#include <QTimer>

namespace test {

// Each recorder captures `this`, so the object must stay where it is and take the recorders off
// again when it goes.
WindowWatch::WindowWatch()
{
    for (const Visualiser sort : AllVisualisers)
        visualiserOf(sort)->Panel->canvas().setRecorder([this, sort](const DrawCall &call) {
            // The fill record takes the call first, so `alsoOnDraw` runs with the record already
            // up to date.
            m_fills[indexOf(sort)].note(call);
            if (alsoOnDraw)
                alsoOnDraw(*visualiserOf(sort), call);
        });
}

WindowWatch::~WindowWatch()
{
    // A sort whose visualiser or panel is null is skipped; elsewhere an empty recorder replaces
    // the one pointing into this object.
    for (const Visualiser sort : AllVisualisers)
        if (const TSortieralgorithmus *sorter = visualiserOf(sort); sorter && sorter->Panel)
            sorter->Panel->canvas().setRecorder({});
}

QString WindowWatch::brokenRule(bool readPictures) const
{
    static const QRegularExpression statistics(
        "^Bubblesort: \\d+ Vergleichsschritte\\.\\r\\nMinsort: \\d+ Vergleichsschritte\\.\\r\\n"
        "Quicksort: \\d+ Vergleichsschritte\\.$");
    const QString text = Form1->Label1->text();
    if (Form1->CheckBox1->isChecked() ? !statistics.match(text).hasMatch() : !text.isEmpty())
        return "the statistics text does not follow \"Schrittanzeige\": " + text;
    const int interval = Form1->Timer1->interval();
    // 1000 passes wherever the track bar stands: with the bar at 10, intervals 10 and 1000 pass
    // and 300 fails.
    if (interval != 1000 && interval != Form1->TrackBar1->value())
        return QStringLiteral("Timer1's interval is %1, the track bar at %2")
            .arg(interval)
            .arg(Form1->TrackBar1->value());
    const int size = Form1->SpinEdit1->value();
    if (size < 10 || size > 100)
        return QStringLiteral("the size control holds %1").arg(size);
    // `isVisibleTo` leaves out whether the window itself is shown, so the rule also holds while it
    // is hidden.
    if (Form1->SpinEdit1->isVisibleTo(Form1) != Form1->CheckBox2->isChecked())
        return QStringLiteral("the size control is not shown exactly while \"Feldgröße\" is checked");
    const QString shownText = Form1->ComboBox1->currentText();
    // `findText` counts from 0 and gives -1 for no match, so the fourth entry means mode 4 and
    // typed text that matches no entry exactly, case included, means mode 0.
    if (Mode != Form1->ComboBox1->findText(shownText, Qt::MatchExactly | Qt::MatchCaseSensitive) + 1)
        return QStringLiteral("mode %1 with \"%2\" in the combo box").arg(Mode).arg(shownText);

    const ModeRow &row = modeRow(Mode);
    for (const Visualiser sort : AllVisualisers) {
        const TSortieralgorithmus *sorter = visualiserOf(sort);
        const std::optional<QRect> place = row.placeOf(sort);
        // A sort without a place in this mode only has to be parked; its run and picture are not
        // checked.
        if (!place) {
            if (sorter->Panel->x() != ParkedLeft)
                return QStringLiteral("a panel that mode %1 does not show is at x = %2")
                    .arg(Mode)
                    .arg(sorter->Panel->x());
            continue;
        }
        if (sorter->Panel->geometry() != *place)
            return QStringLiteral("a panel of mode %1 is at the wrong place").arg(Mode);
        // The run is rebuilt from the values its fill was seen drawing, with the mode's own random
        // range.
        const Run run(m_fills[indexOf(sort)].values(), row.randomRange);
        // The `test::` is needed: inside this member function the plain name would find the member
        // `brokenRule` and hide the free function.
        const QString broken = withVisualiser(
            sort, [&](const auto &visualiser) { return test::brokenRule(visualiser, run, readPictures); });
        if (!broken.isEmpty())
            return QStringLiteral("mode %1, the panel at y = %2: %3")
                .arg(Mode)
                .arg(sorter->Panel->y())
                .arg(broken);
    }
    return {};
}

} // namespace test
