#include "app/tax_app.h"

#include "app/tax_window.h"

void TTaxApp::InitMainWindow() { MainWindow = new TTaxWindow(nullptr, "事業用譲渡税額"); }
