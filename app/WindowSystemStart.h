// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

// The application object of a program with windows. Where no window system can be reached (no
// display, a broken one), Qt would end the process with an abort and a page of plugin advice;
// this says so in one line on standard error and ends the process with status 1 instead.
// Messages Qt gives while it starts are passed on once it has started.
std::unique_ptr<QApplication> StartWindowSystem(int& argc, char** argv);
