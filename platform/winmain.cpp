// The platform's start: the Qt application, then the program's entry function.
#include <QApplication>
#include <string>

#include "platform/user.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmdLine += ' ';
    cmdLine += argv[i];
  }
  return WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
