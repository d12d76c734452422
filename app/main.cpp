// The entry function: runs the application and returns its status.
#include "app/tax_app.h"
#include "platform/user.h"

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  TTaxApp app("TaxApp", instance, prevInstance, cmdLine, cmdShow);
  app.Run();
  // The exit code is 16 bits wide on the platform the program was written for.
  return (std::int16_t)app.Status;
}
