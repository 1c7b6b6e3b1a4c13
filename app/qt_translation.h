// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

class QCoreApplication;

// Qt's own texts, such as the context menu of a text field, in German whatever the locale, since
// the whole interface is German. Without Debian's qt6-translations-l10n they stay English.
void installQtGermanTranslation(QCoreApplication &application);
