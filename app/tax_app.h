// The application object: creates the one main window.
#pragma once
#include "platform/kit.h"

class TTaxApp : public TApplication {
public:
  TTaxApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
          int cmdShow)
      : TApplication(name, instance, prevInstance, cmdLine, cmdShow) {}

  // Then opens the scenario file named on the command line, if any.
  bool InitInstance() override;

protected:
  void InitMainWindow() override;
};
