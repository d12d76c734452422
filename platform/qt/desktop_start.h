// The desktop program's Qt application (the platform's start and the tests' share it).
#pragma once
#include <QApplication>
#include <memory>

// Creates the Qt application on the user's display, with whole-number scales only and
// Qt's own dialogs in Japanese as the program's are. Where no display can be opened
// (neither X11 nor Wayland), prints "taxapp: ディスプレイを開けません (DISPLAY /
// WAYLAND_DISPLAY)" on standard error and ends the process with status 1.
std::unique_ptr<QApplication> StartDesktopApplication(int& argc, char** argv);
