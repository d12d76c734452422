// The platform's start: the program's entry function with the arguments kept; the first
// TApplication makes the Qt application once the program has read them.
#include <QApplication>

#include "platform/qt/desktop_start.h"
#include "platform/user.h"
#include "taxapp_version.h"

int main(int argc, char** argv) {
  KeepDesktopArguments(argc, argv, TaxAppDesktopId);
  char noLine[] = "";
  int status = WinMain(nullptr, nullptr, noLine, SW_SHOWNORMAL);
  EndDesktopProgram();
  return status;
}
