// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

// The text of any control a window's table can make, and setting it. A time picker's text is
// the time it shows and follows its value only; a month calendar has no text of its own. A
// control that fits its text fits the new one.
std::string WindowText(const QWidget* control);
void SetWindowText(QWidget* control, const std::string& text);
