// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/sentences.h"
#include "test_support.h"

#include <QTest>

#include <cmath>

using namespace test;

// Checks the German sentences against fixed texts and the estimated speaking time against measured
// seconds. Each test reads its rows from the _data slot of the same name, and Qt Test runs it once
// per row. The sentence for a start is built from a mode number and a count alone. The one for a
// corrected size needs a real field, because it depends on what the field made of the keys.
class TestSentences : public QObject {
    Q_OBJECT

private slots:
    void startSaysModeAndCount_data();
    void startSaysModeAndCount();
    void typedSizeIsToldAsTheFieldTookIt_data();
    void typedSizeIsToldAsTheFieldTookIt();
    void speakingTimeIsEspeaksGermanVoice_data();
    void speakingTimeIsEspeaksGermanVoice();
};

void TestSentences::startSaysModeAndCount_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("itemCount");
    QTest::addColumn<QString>("text");

    QTest::newRow("1 Minsort") << 1 << 100 << "Minsort, 100 neue Werte.";
    QTest::newRow("3 Quicksort") << 3 << 10 << "Quicksort, 10 neue Werte.";
    // With two sorts the count is spoken once, with "je", since each sort gets that many values.
    QTest::newRow("5 Minsort and Bubblesort")
        << 5 << 100 << "Vergleich von Minsort und Bubblesort, je 100 neue Werte.";
    QTest::newRow("7 Bubblesort and Quicksort")
        << 7 << 40 << "Vergleich von Bubblesort und Quicksort, je 40 neue Werte.";
    // A mode without a sort gets the refusal alone; the count of 100 is not spoken.
    QTest::newRow("4 separator line") << 4 << 100 << "Kein Sortierverfahren gewählt.";
    QTest::newRow("0 no item selected") << 0 << 100 << "Kein Sortierverfahren gewählt.";
}

void TestSentences::startSaysModeAndCount()
{
    QFETCH(int, mode);
    QFETCH(int, itemCount);
    QFETCH(QString, text);

    QCOMPARE(narrateStart(layoutOf(mode), itemCount), text);
}

void TestSentences::typedSizeIsToldAsTheFieldTookIt_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("said");

    // The size named at the end is what the field holds afterwards, here the nearer limit: 5
    // becomes 10, and 500 below becomes 100.
    QTest::newRow("too small") << "5"
                               << "5 ist zu klein, Feldgröße 10.";
    QTest::newRow("too large") << "500"
                               << "500 ist zu groß, Feldgröße 100.";
    // An empty text means nothing was corrected, so nothing is said; both limits count as in
    // range.
    QTest::newRow("in range") << "50"
                              << "";
    QTest::newRow("a limit") << "10"
                             << "";
    QTest::newRow("leading zeros") << "007"
                                   << "7 ist zu klein, Feldgröße 10.";
    QTest::newRow("zeros before a number in range") << "0100"
                                                    << "";
    QTest::newRow("plus sign") << "+200"
                               << "200 ist zu groß, Feldgröße 100.";
    QTest::newRow("negative") << "-3"
                              << "-3 ist zu klein, Feldgröße 10.";
    QTest::newRow("minus zero") << "-0"
                                << "0 ist zu klein, Feldgröße 10.";
    // Twenty digits fit no int, yet they must be repeated in full, so the sentence cannot be built
    // from a converted number.
    QTest::newRow("beyond any int") << "99999999999999999999"
                                    << "99999999999999999999 ist zu groß, Feldgröße 100.";
    QTest::newRow("below any int") << "-99999999999999999999"
                                   << "-99999999999999999999 ist zu klein, Feldgröße 10.";
    // Both faults are told: the text is no number, and the 5 at its start is below 10. In the next
    // row the leading 50 is in range and simply becomes the size.
    QTest::newRow("a letter after a small number") << "5a"
                                                   << "5a ist keine Zahl. 5 ist zu klein, Feldgröße 10.";
    QTest::newRow("a letter after a number in range") << "50a"
                                                      << "50a ist keine Zahl, Feldgröße 50.";
    // Without any leading digits the field keeps its earlier value, 100.
    QTest::newRow("no number") << "abc"
                               << "abc ist keine Zahl, Feldgröße 100.";
}

// Typed as a user types, into the whole field, which held 100.
void TestSentences::typedSizeIsToldAsTheFieldTookIt()
{
    QFETCH(QString, keys);
    QFETCH(QString, said);

    QWidget window;
    auto *field = new BoundedSpinBox(&window);
    // The range comes before the value, which is held to the range in force when it is set.
    field->setRange(10, 100);
    field->setSingleStep(10);
    field->setValue(100);
    window.show();
    field->setFocus();
    // The keys replace the selected text; unselected, the old digits would stay beside them.
    field->selectAll();
    QTest::keyClicks(field, keys);
    // Ends the entry without Enter or a change of focus, so the field settles its value before it
    // is asked.
    field->interpretText();

    QCOMPARE(sizeCorrection(field->takeEntry()), said);
    // Taking an entry also clears it: a second call finds nothing typed, so a correction is not
    // told twice.
    QCOMPARE(field->takeEntry().typed, QString());
}

void TestSentences::speakingTimeIsEspeaksGermanVoice_data()
{
    QTest::addColumn<QString>("text");
    // What espeak-ng took: `espeak-ng -v de -w FILE TEXT`, then `soxi -D FILE`.
    QTest::addColumn<double>("seconds");
    QTest::newRow("a place") << "Stelle 31 fertig." << 1.90;
    QTest::newRow("a named place") << "Minsort: Stelle 76 fertig." << 2.84;
    QTest::newRow("a carried value") << "288 steht an Stelle 17." << 3.25;
    QTest::newRow("a split") << "Quicksort: 24 bis 85 geteilt in 24 bis 80 und 81 bis 85." << 7.87;
    QTest::newRow("a comparison") << "Stelle 75: 43 ist nicht kleiner als das Minimum 320." << 5.63;
    QTest::newRow("a finish with thousands")
        << "Minsort fertig: 4557 Vergleichsschritte. Automatisch aus." << 5.98;
}

// The pace of automatic stepping rests on this estimate: within 0.6 s of what espeak-ng takes, the
// largest error over the sentences it was fitted to.
void TestSentences::speakingTimeIsEspeaksGermanVoice()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);

    // The count is in milliseconds; converting before dividing keeps the fraction, so 1900 gives
    // 1.9 and not 1.
    const double estimate = double(speakingTime(text).count()) / 1000.0;
    // The margin holds both ways: for 1.90 s measured, estimates from about 1.3 to 2.5 s pass.
    QVERIFY2(std::abs(estimate - seconds) <= 0.6,
             qPrintable(QStringLiteral("%1 s for %2 s").arg(estimate).arg(seconds)));
}

// Creates the QApplication that the window and field above need.
QTEST_MAIN(TestSentences)
#include "tst_sentences.moc"
