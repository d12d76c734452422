// The application object: creates the one main window.
#pragma once
#include <utility>

#include "app/command_line.h"
#include "platform/kit.h"

class TTaxApp : public TApplication {
public:
  // The command line as the entry function read it from the program's arguments.
  TTaxApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow,
          TCommandLine commandLine)
      : TApplication(name, instance, prevInstance, cmdLine, cmdShow), CommandLine(std::move(commandLine)) {}

  // Then opens the scenario file named on the command line, if any.
  bool InitInstance() override;

  // What the command line asks: a file and a rule set for this run.
  const TCommandLine CommandLine;

protected:
  void InitMainWindow() override;
};
