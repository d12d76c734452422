// TApplication on Win32: the main window, the message loop and modal dialogs; and the
// program's arguments from the UTF-16 command line (CommandLineToArgvW), a file's name
// as UTF-8, the form the native file roles take, so a name of any language reaches it.
#include "platform/win32/window.h"

#include "platform/common/kit_backend.h"

#include <string>
#include <vector>

#include "platform/win32/text.h"

void ProgramArguments(int& argc, char**& argv) {
  // Kept for the whole run, as the C library's own arguments are.
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  if (pointers.empty()) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; args && i < count; ++i) texts.push_back(Utf8FromWide(args[i]));
    if (args) LocalFree(args);
    if (texts.empty()) texts.push_back("taxapp");
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
  }
  argc = (int)pointers.size() - 1;
  argv = pointers.data();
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
