// Inside the platform layer: what each backend gives the kit's common parts
// (kit_common.cpp).
#pragma once
#include "platform/kit.h"

// Makes app the application object that GetApplicationObject returns.
void RegisterApplication(TApplication* app);
// Shows a window's caption once the window exists (CP932).
void ShowCaption(TWindow* window, const char* caption);
