// The entry function: runs the application and returns its status.
#include <cstdio>

#include "app/tax_app.h"
#include "platform/user.h"

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  TTaxApp app("TaxApp", instance, prevInstance, cmdLine, cmdShow);
  if (!app.CommandLine.Valid) {
    // A usage error, as the executable's own options report one.
    std::fprintf(stderr, "taxapp: --rules: %s: not a rule set (2025 or 1992)\n", app.CommandLine.Value.c_str());
    return 2;
  }
  app.Run();
  // The exit code is 16 bits wide on the platform the program was written for.
  return (std::int16_t)app.Status;
}
