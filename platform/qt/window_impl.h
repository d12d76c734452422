// What stands behind a window handle on Qt; its paint request is kit_window.cpp's.
#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/kit.h"

struct PlatformWindow {
  TWindow* Owner = nullptr;
  QPointer<QWidget> Widget;        // the top-level widget (main frame or dialog)
  QPointer<QWidget> Client;        // the widget that shows the retained surface
  QImage Surface;                  // the retained client surface
  COLORREF Background = SystemWindowColor;
  std::map<int, QPointer<QWidget>> Controls;  // dialog controls by id

  // A paint request: class background, then the owner's paint on a fresh context.
  void PaintRequest();
  // The paint hook is protected in TWindow; the platform window is its friend.
  static void Paint(TWindow* owner, HDC dc) { owner->Paint(dc); }
};
