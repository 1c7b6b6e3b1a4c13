// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include "app/accessibility/announcer.h"
#include "app/modes.h"
#include "sorting/sorts.h"
#include "ui_main_window.h"

#include <QWidget>

class QSystemTrayIcon;
class QTimer;

// The one main window: the controls that start, step and time the sorts, and their handlers.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    // `clock` paces what the screen reader is told: a steady clock, the real one if empty.
    explicit TForm1(QWidget *parent = nullptr, Announcer::Clock clock = {});
    ~TForm1() override;

    // Null only while the window is being made.
    Announcer *announcer() const { return m_announcer; }

    QTimer *Timer1 = nullptr;
    QSystemTrayIcon *TrayIcon1 = nullptr;
    QTimer *Timer2 = nullptr;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CheckBox1Change();
    void CheckBox2Change();
    void ComboBox1Change();
    void Timer1Timer();
    void Timer2Timer();
    void TrackBar1Change();

private:
    void applyFonts();
    void connectHandlers();
    int selectedItemIndex() const;

    Announcer *m_announcer = nullptr;
};

extern TForm1 *Form1;

// Writes the three comparison counts into Label1 while CheckBox1 is checked, else empties it.
void ShowCounts();
