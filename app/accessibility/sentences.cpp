// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/accessibility/sentences.h"

#include "sorting/narration/words.h"

#include <algorithm>

namespace {

// How many letters the German word for `number` has, as espeak-ng says it: "siebenunddreißig".
int spokenLetters(qlonglong number)
{
    // The zeros in tens are never read, because numbers below 20 take the other two tables.
    static constexpr int units[] = {4, 4, 4, 4, 4, 4, 5, 6, 4, 4}; // null, eins .. neun
    static constexpr int teens[] = {4, 3, 5, 8, 8, 8, 8, 8, 8, 8}; // zehn .. neunzehn
    static constexpr int tens[] = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7};  // zwanzig .. neunzig
    // Takes 0 to 99: 37 gives 6 + 3 + 7 = 16 letters, 21 gives 3 + 3 + 7 = 13.
    const auto belowHundred = [&](int n) {
        if (n < 10)
            return units[n];
        if (n < 20)
            return teens[n - 10];
        // "ein" and "und" before the tens.
        return n % 10 == 0 ? tens[n / 10] : (n % 10 == 1 ? 3 : units[n % 10]) + 3 + tens[n / 10];
    };
    if (number < 100)
        return belowHundred(int(number));
    // "hundert" has 7 letters; a remainder of zero adds nothing, or 300 would count a "null" as
    // well.
    if (number < 1000)
        return (number / 100 == 1 ? 3 : units[number / 100]) + 7 +
               (number % 100 ? belowHundred(int(number % 100)) : 0);
    // "tausend" has 7 letters too, and the thousands go through the same rules: 2048 gives 4 + 7 +
    // 14 = 25.
    return spokenLetters(number / 1000) + 7 + (number % 1000 ? spokenLetters(number % 1000) : 0);
}

} // namespace

// A fixed pause plus a share per letter. Each character that is no digit counts as a letter,
// spaces and punctuation included; a run of digits counts as its word, so "37" takes 1199 ms. An
// empty text still takes the pause, 210 ms.
std::chrono::milliseconds speakingTime(const QString &text)
{
    // Fitted to espeak-ng -v de over the program's kinds of sentences, with each number as its word.
    constexpr double pause = 0.21;
    constexpr double perLetter = 0.0618;
    qsizetype letters = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isDigit()) {
            ++letters;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        // Fifteen digits always fit a qlonglong, while a run too long for it would convert to 0;
        // digits beyond them add no time.
        letters += spokenLetters(text.mid(i, std::min<qsizetype>(end - i, 15)).toLongLong());
        i = end;
    }
    return std::chrono::milliseconds{qRound64((pause + perLetter * double(letters)) * 1000.0)};
}

QString narrateStart(const ModeLayout *layout, std::int32_t itemCount)
{
    if (!layout)
        return QStringLiteral("Kein Sortierverfahren gewählt.");
    const QString values = counted(itemCount, QStringLiteral("neuer Wert"), QStringLiteral("neue Werte"));
    if (layout->stepOrder.size() == 1)
        return QStringLiteral("%1, %2.").arg(nameOf(layout->stepOrder.front()), values);
    // stepOrder must not be empty: size 0 would land here too, and front() needs an element.
    return QStringLiteral("Vergleich von %1 und %2, je %3.")
        .arg(nameOf(layout->stepOrder.front()), nameOf(layout->stepOrder.back()), values);
}

// Returns an empty string when there is nothing to correct: nothing typed, or an entry neither
// refused nor held at a limit.
QString sizeCorrection(const SizeEntry &entry)
{
    if (entry.typed.isEmpty())
        return {};
    const QString held = entry.held == SizeEntry::Held::AtMinimum   ? QStringLiteral("zu klein")
                         : entry.held == SizeEntry::Held::AtMaximum ? QStringLiteral("zu groß")
                                                                    : QString();
    if (!entry.refused)
        return held.isEmpty()
                   ? QString()
                   : QStringLiteral("%1 ist %2, Feldgröße %3.").arg(entry.kept, held).arg(entry.value);
    if (held.isEmpty())
        return QStringLiteral("%1 ist keine Zahl, Feldgröße %2.").arg(entry.typed).arg(entry.value);
    return QStringLiteral("%1 ist keine Zahl. %2 ist %3, Feldgröße %4.")
        .arg(entry.typed, entry.kept, held)
        .arg(entry.value);
}
