// The desktop program's Qt application (the platform's start and the tests' share it).
#pragma once
#include <QApplication>
#include <memory>

// Creates the Qt application on the user's display, with whole-number scales only and
// Qt's own dialogs in Japanese as the program's are. Where no display can be opened
// (neither X11 nor Wayland), prints "taxapp: ディスプレイを開けません (DISPLAY /
// WAYLAND_DISPLAY)" on standard error and ends the process with status 1.
std::unique_ptr<QApplication> StartDesktopApplication(int& argc, char** argv);

// The desktop program's start: its arguments (for ProgramArguments) and its desktop
// entry's name. The Qt application is made by the first TApplication, after the program
// has read its command line, so that --help and --version need no display; it lasts
// until EndDesktopProgram.
void KeepDesktopArguments(int& argc, char** argv, const char* desktopId);
void StartDesktopProgram();
void EndDesktopProgram();
