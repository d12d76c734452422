// Inside the Win32 backend: what stands behind the program's handles. Brushes and pens
// are the real GDI objects (the program's handle is the GDI handle); a device context
// is the real one with how it is to be given back.
#pragma once
#include "platform/win32/windows_api.h"

struct DeviceContext {
  ::HDC Hdc;
  ::HWND Window;     // GetDC's window, or nullptr
  bool FromPaint;    // BeginPaint's: EndPaint gives it back, not ReleaseDC
  ::HBITMAP Bitmap;  // a surface's context: the bitmap it draws on, or nullptr
  ::HGDIOBJ OldBitmap;
};

inline ::HGDIOBJ RealObject(ProgramHgdiobj object) { return reinterpret_cast<::HGDIOBJ>(object); }
inline ProgramHgdiobj ProgramObject(::HGDIOBJ object) { return reinterpret_cast<ProgramHgdiobj>(object); }

// A context for the program on a real device context.
ProgramHdc WrapContext(const DeviceContext& context);
// The real device context of a program's context.
inline ::HDC RealContext(ProgramHdc dc) { return dc ? dc->Hdc : nullptr; }

// The client area's cell font (Unifont-JP, 16 pixels, never smoothed), loaded once.
::HFONT CellFont();
// The fonts shipped beside the program, loaded for this process alone (once). False
// where one of them could not be loaded.
bool LoadProgramFonts();
