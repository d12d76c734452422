#include "app/tax_app.h"

#include "app/tax_window.h"

void TTaxApp::InitMainWindow() {
  auto* window = new TTaxWindow(nullptr, "事業用譲渡税額");
  // A rule set on the command line holds for this run and is not kept.
  if (CommandLine.HasRules) window->UseRules(CommandLine.Rules);
  MainWindow = window;
}

bool TTaxApp::InitInstance() {
  if (!TApplication::InitInstance()) return false;
  if (!CommandLine.File.empty()) static_cast<TTaxWindow*>(MainWindow)->OpenNamedFile(CommandLine.File.c_str());
  return true;
}
