// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#pragma once

#include <initializer_list>

class QAbstractButton;

// Return and Enter press each of these buttons as Space does: down while the key is held, one
// click when it is let go, however long the key repeats. Outside a dialog Qt's push buttons ignore
// both keys, and the keyboard's user, who reaches a button by Tab, expects Enter to press it.
void pressWithReturnAndEnter(std::initializer_list<QAbstractButton *> buttons);
