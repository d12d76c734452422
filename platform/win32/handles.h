// Inside the Win32 backend: what stands behind the program's handles. Brushes and pens
// are the real GDI objects (the program's handle is the GDI handle); a device context
// is the real one with how it is to be given back.
#pragma once
#include "platform/win32/windows_api.h"

// The resolution the program draws at: its coordinates are pixels at 96 DPI.
constexpr int DrawingDpi = 96;

struct DeviceContext {
  ::HDC Hdc;
  ::HWND Window;     // GetDC's window, or nullptr
  bool FromPaint;    // BeginPaint's: EndPaint gives it back, not ReleaseDC
  ::HBITMAP Bitmap;  // a surface's context: the bitmap it draws on, or nullptr
  ::HGDIOBJ OldBitmap;
  // The device's DPI: above DrawingDpi every coordinate of the drawing is scaled by
  // Dpi / DrawingDpi, so that each of its pixels covers the device pixels it would cover
  // enlarged, and its text is drawn in a cell font as much larger.
  int Dpi = DrawingDpi;
  int X = 0, Y = 0;  // the current position in the drawing's coordinates (scaled contexts)
};

inline ::HGDIOBJ RealObject(ProgramHgdiobj object) { return reinterpret_cast<::HGDIOBJ>(object); }
inline ProgramHgdiobj ProgramObject(::HGDIOBJ object) { return reinterpret_cast<ProgramHgdiobj>(object); }

// A context for the program on a real device context.
ProgramHdc WrapContext(const DeviceContext& context);
// The real device context of a program's context.
inline ::HDC RealContext(ProgramHdc dc) { return dc ? dc->Hdc : nullptr; }

// The client area's cell font (Unifont-JP, never smoothed) at a height in pixels: 16 at
// the drawing's own resolution. Each height is made once.
::HFONT CellFont(int height);
// The fonts shipped beside the program, loaded for this process alone (once). False
// where one of them could not be loaded.
bool LoadProgramFonts();
