// TApplication on Win32: the main window, the message loop and modal dialogs; and the
// program's arguments from the UTF-16 command line (CommandLineToArgvW), a file's name
// as UTF-8, the form the native file roles take, so a name of any language reaches it.
#include "platform/win32/window.h"

#include "platform/common/kit_backend.h"

#include <string>
#include <vector>

#include "platform/win32/text.h"

void ProgramArguments(int& argc, char**& argv) {
  Utf8CommandLine(argc, argv);
  if (argc > 0) return;
  static char name[] = "taxapp";
  static char* alone[] = {name, nullptr};
  argc = 1;
  argv = alone;
}

TApplication::TApplication(const char* name, ProgramHinstance instance, ProgramHinstance prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name), hInstance(instance), hPrevInstance(prevInstance), lpCmdLine(cmdLine), nCmdShow(cmdShow) {
  PlatformStart();
  RegisterApplication(this);
}

int RunMessageLoop() {
  MSG message;
  int got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchProgramMessage(message);
  return got == 0 ? (int)message.wParam : 1;
}
