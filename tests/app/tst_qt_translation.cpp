// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/main_window.h"
#include "app/qt_translation.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>

// Runs in an English locale (see tests/CMakeLists.txt): Qt's texts must be German all the same.
class TestQtTranslation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contextMenusAreGerman_data();
    void contextMenusAreGerman();
};

void TestQtTranslation::initTestCase()
{
    // With a German system locale the menus could come out German without the installed
    // translation, and the test would prove nothing.
    QCOMPARE(QLocale::system().language(), QLocale::English);
    installQtGermanTranslation(*qApp);
}

void TestQtTranslation::contextMenusAreGerman_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("combo box") << "ComboBox1";
    QTest::newRow("spin edit") << "SpinEdit1";
}

void TestQtTranslation::contextMenusAreGerman()
{
    QFETCH(QString, field);
    const auto window = std::make_unique<TForm1>();
    // Timer2's handler starts the first sorting run; only the menu texts matter here.
    window->Timer2->stop();
    auto *edit = window->findChild<QWidget *>(field)->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The caller owns this menu, whose parent is the line edit. Declared after the window, it is
    // destroyed first, so the edit does not delete it a second time.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    // Order counts too. After the tab comes the shortcut, so "Strg" instead of "Ctrl" shows that
    // key names are translated as well.
    QCOMPARE(texts,
             (QStringList{"&Rückgängig\tStrg+Z", "Wieder&herstellen\tStrg+Y", "&Ausschneiden\tStrg+X",
                          "&Kopieren\tStrg+C", "Einf&ügen\tStrg+V", "Löschen", "Alles auswählen\tStrg+A"}));
}

QTEST_MAIN(TestQtTranslation)

#include "tst_qt_translation.moc"
