// TApplication on Win32: the main window, the message loop and modal dialogs. The
// program's file argument comes from the UTF-16 command line (CommandLineToArgvW) as
// UTF-8, the form the native file roles take, so a name of any language reaches it.
#include "platform/win32/window.h"

#include "platform/kit_backend.h"

#include <string>

#include "platform/win32/text.h"

namespace {


// The command line's one file argument as UTF-8, or "" for none (or more than one).
const char* FileArgument() {
  static std::string file;
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args && count == 2) file = Utf8FromWide(args[1]);
  if (args) LocalFree(args);
  return file.c_str();
}

}  // namespace

TApplication::TApplication(const char* name, ProgramHinstance instance, ProgramHinstance prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name), hInstance(instance), hPrevInstance(prevInstance), lpCmdLine(cmdLine), nCmdShow(cmdShow) {
  PlatformStart();
  RegisterApplication(this);
  // The start-up's own command line is in the system's code page and still quoted.
  if (cmdLine && *cmdLine) lpCmdLine = FileArgument();
}

void TApplication::Run() {
  if (!InitInstance()) {
    Status = 1;
    return;
  }
  MSG message;
  int got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Status = got == 0 ? (int)message.wParam : 1;
}
