// The application object: creates the one main window.
#pragma once
#include "app/command_line.h"
#include "platform/kit.h"

class TTaxApp : public TApplication {
public:
  TTaxApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
          int cmdShow)
      : TApplication(name, instance, prevInstance, cmdLine, cmdShow), CommandLine(ReadCommandLine(lpCmdLine)) {}

  // Then opens the scenario file named on the command line, if any.
  bool InitInstance() override;

  // What the command line asks; the entry function refuses an invalid one before Run.
  const TCommandLine CommandLine;

protected:
  void InitMainWindow() override;
};
