// TApplication on Win32: the main window, the message loop and modal dialogs. The
// program's arguments come from the UTF-16 command line (CommandLineToArgvW), a file's
// name as UTF-8, the form the native file roles take, so a name of any language
// reaches it.
#include "platform/win32/window.h"

#include "platform/kit_backend.h"

#include <string>

#include "platform/win32/text.h"

namespace {


// The program's command line from the UTF-16 one, in the form the program reads on every
// platform: "[--rules VALUE] [--] [FILE]", the file as UTF-8 (the native file roles'
// form). The start-up's own command line is in the system's code page and still quoted.
const char* ProgramCommandLine() {
  static std::string line;
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string rules, file;
  bool optionsEnded = false;
  for (int i = 1; args && i < count; ++i) {
    std::string arg = Utf8FromWide(args[i]);
    if (!optionsEnded && arg == "--")
      optionsEnded = true;
    else if (!optionsEnded && arg == "--rules" && i + 1 < count)
      rules = Utf8FromWide(args[++i]);
    else if (file.empty())
      file = arg;
  }
  if (args) LocalFree(args);
  line.clear();
  if (!rules.empty()) line = "--rules " + rules + (file.empty() ? "" : " ");
  if (!file.empty() && (!rules.empty() || file[0] == '-')) line += "-- ";
  line += file;
  return line.c_str();
}

}  // namespace

TApplication::TApplication(const char* name, ProgramHinstance instance, ProgramHinstance prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name), hInstance(instance), hPrevInstance(prevInstance), lpCmdLine(cmdLine), nCmdShow(cmdShow) {
  PlatformStart();
  RegisterApplication(this);
  if (cmdLine && *cmdLine) lpCmdLine = ProgramCommandLine();
}

void TApplication::Run() {
  if (!InitInstance()) {
    Status = 1;
    return;
  }
  MSG message;
  int got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchProgramMessage(message);
  Status = got == 0 ? (int)message.wParam : 1;
}
