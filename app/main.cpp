// The entry function: reads the command line, then runs the application and returns its
// status.
#include <cstdint>

#include "app/tax_app.h"
#include "platform/user.h"

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  int argc = 0;
  char** argv = nullptr;
  ProgramArguments(argc, argv);
  const TCommandLine line = ReadCommandLine(argc, argv);
  if (line.Action != TCommandAction::Run) {
    // Answered before any window opens, as a command-line program answers.
    const bool written = WriteProgramText(CommandLineAnswer(line).c_str(), line.Action == TCommandAction::UsageError);
    return line.Action == TCommandAction::UsageError || written ? CommandLineExit(line) : 1;
  }
  TTaxApp app("TaxApp", instance, prevInstance, cmdLine, cmdShow, line);
  app.Run();
  // The exit code is 16 bits wide on the platform the program was written for.
  return (std::int16_t)app.Status;
}
