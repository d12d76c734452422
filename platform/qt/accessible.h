// The client area for assistive technology (accessible.cpp), installed by the window
// once its client widget exists.
#pragma once

struct PlatformWindow;

// The client area as the accessible table its owner describes (TWindow::DescribeClient).
void InstallAccessibleClient(PlatformWindow* window);
