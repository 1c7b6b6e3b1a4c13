#include "app/main_window.h"

#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

TForm1 *Form1 = nullptr;

namespace {

QFont arial(int pixelHeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

constexpr int ComboItemHeight = 17;

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    // The visualisers that FormCreate makes put their panels on Form1, so it must point here first.
    Form1 = this;
    setupUi(this);
    applyFonts();
    CheckBox2->resize(CheckBox2->sizeHint());
    for (int i = 0; i < ComboBox1->count(); ++i)
        ComboBox1->setItemData(i, QSize(0, ComboItemHeight), Qt::SizeHintRole);
    // Right-to-left reading order for the typed text, but the field and its text stay left-aligned.
    ComboBox1->lineEdit()->setLayoutDirection(Qt::RightToLeft);
    ComboBox1->lineEdit()->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    TrayIcon1->setIcon(QIcon(QStringLiteral(":/icons/tavoline.png")));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);

    // Only now, with every setting in place, so that none of them reaches a handler.
    connectHandlers();
    Timer2->start();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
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

void TForm1::FormCreate() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Button3Click() {}
void TForm1::CheckBox1Change() {}
void TForm1::CheckBox2Change() {}
void TForm1::ComboBox1Change() {}
void TForm1::Timer1Timer() {}
void TForm1::Timer2Timer() {}
void TForm1::TrackBar1Change() {}
