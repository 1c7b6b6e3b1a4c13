// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"

#include "app/accessibility/button_keys.h"
#include "app/accessibility/combo_field_text.h"
#include "app/accessibility/interfaces.h"
#include "app/accessibility/paced_label_name.h"

#include <QFont>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

TForm1 *Form1 = nullptr;

namespace {

constexpr int ParkedLeft = 15000;
// Out of the way while the mode changes; the parking that follows comes before any repaint.
constexpr int AsideLeft = 1000;

void stepShownVisualisers(const TForm1 *window, StepCause cause)
{
    if (const ModeLayout *layout = layoutOf(Mode))
        for (Visualiser which : layout->stepOrder)
            withVisualiser(which, [](auto &sorter) { sorter.Step(); });
    window->announcer()->stepped(cause);
}

void moveAllPanelsTo(int left)
{
    for (Visualiser which : AllVisualisers)
        withVisualiser(which, [left](auto &sorter) { sorter.Panel->move(left, sorter.Panel->y()); });
}

QFont arial(int pixelHeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

constexpr int ComboItemHeight = 17;
// What Label1's height in main_window.ui holds: a line of counts per sort.
constexpr std::size_t CountLines = 3;
static_assert(
    AllVisualisers.size() <= CountLines,
    "Label1 holds a line of counts per sort: make it higher in main_window.ui, then raise CountLines");

} // namespace

// The controls' pointers start null, not undefined: the screen reader's factory compares them while
// setupUi makes the controls.
TForm1::TForm1(QWidget *parent, Announcer::Clock clock) : QWidget(parent), Ui::TForm1()
{
    // The visualisers that FormCreate makes put their panels on Form1, so it must point here first.
    Form1 = this;
    Host = {this, [this] { Timer1->stop(); }};
    // Before the controls, which a screen reader may be told of as soon as they are made.
    installWindowInterfaces();
    setupUi(this);
    applyFonts();
    CheckBox2->resize(CheckBox2->sizeHint());
    // The caption overlaps the track bar's left end; beneath it, it still shows through, and the
    // track bar gets every press along its whole length.
    Label2->stackUnder(TrackBar1);
    if (const QString wrong = modeItemsMismatch(ComboBox1); !wrong.isEmpty())
        qFatal("%s", qUtf8Printable(wrong));
    for (int i = 0; i < ComboBox1->count(); ++i) {
        ComboBox1->setItemData(i, QSize(0, ComboItemHeight), Qt::SizeHintRole);
        if (const QString &spoken = modeLayouts()[std::size_t(i)].accessibleItem; !spoken.isEmpty())
            ComboBox1->setItemData(i, spoken, Qt::AccessibleTextRole);
    }
    readFieldByItemsAccessibleText(ComboBox1);
    // Typed text stays as typed: Qt's inline completion would turn "B" into "Bubblesort" and start
    // a run, and report every key twice.
    ComboBox1->setCompleter(nullptr);
    // No right-to-left reading order for the typed text: Qt's line edit takes the order from the
    // text itself, and its layout direction, the only switch it offers, would mirror the field
    // and its context menu and still show "abc!" as typed.

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(1000);
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setIcon(QIcon(QStringLiteral(":/icons/tavoline.png")));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    m_announcer = new Announcer(this, std::move(clock));
    pressWithReturnAndEnter({Button1, Button2, Button3});
    paceAccessibleName(Label1);

    // Only now, with every setting in place, so that none of them reaches a handler.
    connectHandlers();
    Timer2->start();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    FormCreate();
}

TForm1::~TForm1()
{
    if (Host.window == this)
        Host = {};
    // The controls outlive this part of the window while they are destroyed, and a focus change
    // among them could still reach a handler.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    // A newer window, made before this one goes, keeps the factory.
    if (Form1 == this) {
        Form1 = nullptr;
        removeWindowInterfaces();
    }
}

void TForm1::applyFonts()
{
    setFont(arial(15));
    for (QWidget *control : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(CheckBox1)})
        control->setFont(arial(13));
    for (QWidget *control : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(CheckBox2)})
        control->setFont(arial(12));
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Change);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Change);
    // Item texts differ from one another, so picking an item changes the text as well.
    connect(ComboBox1, &QComboBox::editTextChanged, this, &TForm1::ComboBox1Change);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
}

int TForm1::selectedItemIndex() const
{
    // Typing leaves Qt's current index where it was; what counts is whether the text is an item's.
    return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TForm1::FormCreate()
{
    Mode = 1;
#define TAVOLINE_SORT_CREATION(name) name = std::make_unique<T##name>();
    TAVOLINE_FOR_EACH_SORT(TAVOLINE_SORT_CREATION)
#undef TAVOLINE_SORT_CREATION
}

void TForm1::Button1Click()
{
    // A press handled inside an Init's fill starts a newer run, placed and filled for its own
    // mode; this one must then not go on with the second visualiser of its older mode.
    static std::uint64_t runsStarted = 0;
    const std::uint64_t thisRun = ++runsStarted;
    ItemCount = SpinEdit1->value();
    moveAllPanelsTo(ParkedLeft);
    const ModeLayout *layout = layoutOf(Mode);
    // The first run, pressed by Timer2 while a screen reader still reads out the new window, starts
    // without a word.
    const bool spoken = !Timer2->isActive();
    if (!layout) {
        m_announcer->runStarted(spoken);
        return;
    }
    RandomRange = layout->randomRange;
    for (const Placement &placement : layout->placements)
        withVisualiser(placement.visualiser, [&placement](auto &sorter) {
            sorter.Panel->setGeometry(PanelLeft, placement.top, PanelWidth, placement.height);
        });
    for (Visualiser which : layout->initOrder) {
        withVisualiser(which, [](auto &sorter) { sorter.Init(); });
        if (runsStarted != thisRun)
            return;
    }
    m_announcer->runStarted(spoken);
}

void TForm1::Button2Click()
{
    ShowCounts();
    Timer1->stop();
    stepShownVisualisers(this, StepCause::Pressed);
}

void TForm1::Button3Click()
{
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
    m_announcer->automaticToggled();
}

void TForm1::CheckBox1Change()
{
    ShowCounts();
}

void TForm1::CheckBox2Change()
{
    SpinEdit1->setVisible(CheckBox2->isChecked());
}

void TForm1::ComboBox1Change()
{
    Timer1->stop();
    Mode = selectedItemIndex() + 1;
    moveAllPanelsTo(AsideLeft);
    Button1->click();
}

void TForm1::Timer1Timer()
{
    stepShownVisualisers(this, StepCause::Timer);
    ShowCounts();
}

void TForm1::Timer2Timer()
{
    Button1->click();
    Timer2->stop();
}

// Until the first change the timer keeps its 1000 ms, although the track bar shows 300.
void TForm1::TrackBar1Change()
{
    Timer1->setInterval(TrackBar1->value());
}

void ShowCounts()
{
    if (!Form1->CheckBox1->isChecked()) {
        Form1->Label1->setText(QString());
    } else {
        // A line for every sort, in the order of their names.
        std::vector<Visualiser> sorts(AllVisualisers.begin(), AllVisualisers.end());
        std::sort(sorts.begin(), sorts.end(),
                  [](Visualiser a, Visualiser b) { return nameOf(a) < nameOf(b); });
        QStringList lines;
        for (Visualiser which : sorts)
            lines << QStringLiteral("%1: %2 Vergleichsschritte.")
                         .arg(nameOf(which))
                         .arg(visualiserOf(which)->Comparisons);
        Form1->Label1->setText(lines.join(QStringLiteral("\r\n")));
    }
    labelTextChanged(Form1->Label1);
}
