#include "app/tax_app.h"

#include "app/tax_window.h"

void TTaxApp::InitMainWindow() { MainWindow = new TTaxWindow(nullptr, "事業用譲渡税額"); }

bool TTaxApp::InitInstance() {
  if (!TApplication::InitInstance()) return false;
  if (lpCmdLine && *lpCmdLine) static_cast<TTaxWindow*>(MainWindow)->OpenNamedFile(lpCmdLine);
  return true;
}
